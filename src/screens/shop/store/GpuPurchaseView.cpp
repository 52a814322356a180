#include "screens/shop/store/GpuPurchaseView.h"

#include <algorithm>

#include "ui/gpu/UiContext.h"
#include "ui/popup/GpuPanel.h"

namespace screens::shop::store {

using ui::gpu::UiContext;

GpuPurchaseView::GpuPurchaseView(std::string design, ui::gpu::TextContent title)
    : GpuAlertView(std::move(design), std::move(title)) {}

void GpuPurchaseView::initLots(
    const std::vector<std::shared_ptr<services::store::ProductVO>>& products,
    ui::controls::KeyCallback onClick) {
    for (int i = 0; i < static_cast<int>(products.size()); ++i) {
        auto lot =
            GpuAbstractView::make<LotItem>(products[static_cast<size_t>(i)], i, onClick, asset());
        lot->setPosition(ROW_X, ROW_Y + ROW_STEP * static_cast<float>(i));
        addChild(lot);
        lots_.push_back(lot);
    }
    // One picture over the rows' left ends; it takes no touches.
    const bool tickets = asset() == "buyCash";
    if (auto strip = UiContext::texture(tickets ? "IconsTickets0000" : "IconsCoins0000")) {
        icons_ = platform::gpu::Image::create(*strip);
        icons_->setPosition(tickets ? 30 : 20, 135);
        icons_->setTouchable(false);
        addChild(icons_);
    }
}

void GpuPurchaseView::setLockButton(bool locked) {
    for (const auto& lot : lots_) {
        lot->setLock(locked);
    }
}

void GpuPurchaseView::redraw() {
    if (isDestroyed()) {
        return;
    }
    GpuAlertView::redraw();
    setScale(1);
    const float scale = UiContext::isPortrait()
                            ? UiContext::stageWidth() / (width() - 10)
                            : std::clamp(UiContext::stageHeight() / (height() + 20), 1.0f, 1.3f);
    setScale(scale);
    platform::gpu::Container* holder = parent();
    if (holder == nullptr) {
        return;
    }
    holder->setX((UiContext::stageWidth() - 650 * scale) / 2);
    holder->setY((UiContext::stageHeight() - 720 * scale) / 2 - 5);
    if (auto* panel = dynamic_cast<ui::popup::GpuPanel*>(holder->parent())) {
        panel->redraw();
    }
}

void GpuPurchaseView::destroy(bool flag) {
    for (const auto& lot : lots_) {
        lot->destroy();
    }
    lots_.clear();
    if (icons_) {
        icons_->removeFromParent();
        icons_.reset();
    }
    GpuAlertView::destroy(flag);
}

}  // namespace screens::shop::store
