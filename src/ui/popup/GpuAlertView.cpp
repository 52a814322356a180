/*
 * Builds an alert popup's content from the AlertDesign found by its key, then scales and centres
 * it on the stage. onStage() creates the pieces in a fixed order: the body, then the header, which
 * pushes the body down, then the message, placed from the body's final position. Layout is
 * separate: redraw() runs from a delayed call and from the resize subscription, scales this view,
 * moves its parent and refreshes the GpuPanel above.
 */
#include "ui/popup/GpuAlertView.h"

#include <algorithm>

#include "platform/tween/TweenEngine.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"
#include "ui/popup/AlertDesign.h"
#include "ui/popup/GpuPanel.h"

namespace ui::popup {

using ui::gpu::FontAssets;
using ui::gpu::UiContext;

GpuAlertView::GpuAlertView(std::string alertKey, ui::gpu::TextContent title,
                           std::optional<ui::gpu::TextContent> message)
    : GpuPopupView(std::move(alertKey)), title_(std::move(title)), message_(std::move(message)) {}

void GpuAlertView::onStage() {
    setVisible(false);
    const AlertDesign& look = AlertDesign::forKey(asset());
    baseView_ = GpuAbstractView::make<BaseView>(asset());
    addChildAt(baseView_, 0);
    platform::gpu::Rectangle body = look.body;
    if (!title_.empty() && look.hasHeader) {
        header_ = platform::gpu::Container::create("header");
        platform::gpu::Texture picture =
            UiContext::texture("PanelsHeader0000").value_or(UiContext::colorTexture(0xFFB5562A));
        auto image = platform::gpu::Image::create(picture);
        image->setWidth(picture.width() + look.headerExtra);
        header_->addChild(image);
        float headerWidth = image->width();
        titleField_ = FontAssets::createTextField(headerWidth - 200, 70, 45, 0xFFFFFF,
                                                  FontAssets::simpleLabelFilters());
        title_.applyTo(*titleField_);
        titleField_->setPosition(100, 40);
        header_->addChild(titleField_);
        addChildAt(header_, std::min<size_t>(1, numChildren()));
        header_->setX((body.width - headerWidth) / 2);
        // The body drops by the header's height less an overlap of 20: a header 120 high moves it
        // by 100. This has to come before the header's own conversion below, which subtracts the
        // body's new position.
        baseView_->setY(baseView_->y() + (header_->height() - 20));
        // Into the body, above its background and picture, below its mascot,
        // keeping its place on the screen.
        header_->setPosition(header_->x() - baseView_->x(), header_->y() - baseView_->y());
        baseView_->addChildAt(header_, std::min<size_t>(2, baseView_->numChildren()));
    }
    if (message_) {
        platform::gpu::Rectangle box;
        std::uint32_t color = 0x517982;
        auto filters = FontAssets::alertMessageFilters();
        switch (look.message) {
            case MessageLayout::Alert:
                box = {20, 30, body.width - 40, 200};
                break;
            case MessageLayout::Bright:
                box = {20, 160, body.width - 40, 100};
                color = 0xFFFFFF;
                filters = FontAssets::simpleLabelFilters();
                break;
            case MessageLayout::Plain:
                box = {20, 10, body.width - 40, 80};
                break;
        }
        // The boxes are relative to the body, but the field becomes a child of this view, so the
        // body's offset, including the push from the header, is added.
        box.x += baseView_->x();
        box.y += baseView_->y();
        messageField_ = getTextField(box, 35, color, *message_, filters);
        messageField_->setVAlign(platform::gpu::VAlign::Center);
    }
    resizeWatch_ = UiContext::onResize([this] { redraw(); });
    if (auto* tweens = UiContext::services().tweens) {
        // Without a tween engine the view stays hidden until something else, such as a resize,
        // calls redraw().
        tweens->delayedCall(0.1, [this] { redraw(); }, {&owner()});
    }
}

void GpuAlertView::redraw() {
    if (isDestroyed()) {
        return;
    }
    laidOut_ = true;
    setVisible(true);
    // Measuring at scale 1 keeps the previous layout's scale from feeding into the new one.
    setScale(1);
    float width = this->width(), height = this->height();
    // Portrait fits the width plus 100, with no limits; landscape fits the height plus 50 but
    // stays within 1 to 1.1. On a stage 768 high, a height of 600 gives 1.18, cut to 1.1, and 900
    // gives 0.81, raised to 1.
    float scale = UiContext::isPortrait()
                      ? UiContext::stageWidth() / (width + 100)
                      : std::max(1.0f, std::min(UiContext::stageHeight() / (height + 50), 1.1f));
    setScale(scale);
    platform::gpu::Container* holder = parent();
    if (holder == nullptr) {
        return;
    }
    platform::gpu::Rectangle body = size();
    holder->setX((UiContext::stageWidth() - body.width * scale) / 2);
    if (asset() != "opponentLeft") {
        holder->setY((UiContext::stageHeight() - holder->height()) / 2 + 25);
    }
    if (auto* panel = dynamic_cast<GpuPanel*>(holder->parent())) {
        panel->redraw();
    }
}

// A zero in rect means keep the current value, so this cannot move the message to x or y 0. The
// body's offset is not added here, unlike in onStage().
void GpuAlertView::updateMessageSize(platform::gpu::Rectangle rect) {
    if (!messageField_) {
        return;
    }
    if (rect.x != 0) {
        messageField_->setX(rect.x);
    }
    if (rect.y != 0) {
        messageField_->setY(rect.y);
    }
    if (rect.width != 0) {
        messageField_->setWidth(rect.width);
    }
    if (rect.height != 0) {
        messageField_->setHeight(rect.height);
    }
}

// The header is a child of the body, so its x is relative to the body: x -50 with width 700 gives
// 554. Without a header the point is {0, 0}.
platform::gpu::Point GpuAlertView::getCloseBtnCrd() const {
    if (!header_) {
        return {0, 0};
    }
    return {header_->x() + header_->width() - 96, 54};
}

void GpuAlertView::destroy(bool flag) {
    resizeWatch_.reset();
    if (header_) {
        header_->removeFromParent();
    }
    if (messageField_) {
        messageField_->removeFromParent();
    }
    if (baseView_) {
        baseView_->destroy();
    }
    GpuPopupView::destroy(flag);
}

}  // namespace ui::popup
