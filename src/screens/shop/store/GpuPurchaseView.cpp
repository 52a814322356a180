/*
 * Extends the alert view with one row per product and a strip of icons over the rows. initLots
 * creates both, setLockButton passes the lock to the rows, and redraw scales the view and centres
 * its holder on the stage.
 */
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
        // Rows follow the order of the products, ROW_STEP apart; the index also goes to the row
        // itself.
        lot->setPosition(ROW_X, ROW_Y + ROW_STEP * static_cast<float>(i));
        addChild(lot);
        lots_.push_back(lot);
    }
    // The icon strip over the rows' left ends: one drawing of the shop's icon
    // per row, taking no touches.
    const bool tickets = asset() == "buyCash";
    icons_ = platform::gpu::Container::create("iconStrip");
    icons_->setPosition(tickets ? 30 : 20, 135);
    if (auto icon = UiContext::texture(tickets ? "IconTicket0000" : "IconCoin0000")) {
        for (size_t i = 0; i < lots_.size(); ++i) {
            auto image = platform::gpu::Image::create(*icon);
            image->setScale(ICON_SIZE / std::max(1.0f, image->height()));
            // The strip sits at y 135, so 135 is taken off to reach the row's place. The last term
            // centres the icon: a row of 80 and an icon of 60 would add 10.
            image->setPosition(ICON_X, ROW_Y - 135 + ROW_STEP * static_cast<float>(i) +
                                           (ROW_HEIGHT - ICON_SIZE) / 2);
            icons_->addChild(image);
        }
    }
    icons_->flatten();
    icons_->setTouchable(false);
    addChild(icons_);
}

// True locks here, the opposite sense to GpuSaleView's method of the same name.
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
    // Back to 1 before measuring, or the previous scale would enter the new one.
    setScale(1);
    // Portrait fits the width less 10: a stage of 700 and a view of 710 give 1. Landscape fits the
    // height within limits: 960 over 780 + 20 gives 1.2, while a stage of 600 stays at 1.
    const float scale = UiContext::isPortrait()
                            ? UiContext::stageWidth() / (width() - 10)
                            : std::clamp(UiContext::stageHeight() / (height() + 20), 1.0f, 1.3f);
    setScale(scale);
    platform::gpu::Container* holder = parent();
    if (holder == nullptr) {
        return;
    }
    // Centring uses a fixed 650 by 720, not the measured size: at scale 1.2 on a stage 960 high, y
    // is (960 - 864) / 2 - 5 = 43.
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
    // With the list emptied, a later setLockButton finds no rows to touch.
    lots_.clear();
    if (icons_) {
        icons_->removeFromParent();
        icons_.reset();
    }
    GpuAlertView::destroy(flag);
}

}  // namespace screens::shop::store
