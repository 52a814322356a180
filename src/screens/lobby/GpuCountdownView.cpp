/*
 * Adds a cooldown dial to the alert content: onStage creates it after the base has built its body,
 * updateTime feeds it, and destroy takes it down before the base.
 */
#include "screens/lobby/GpuCountdownView.h"

namespace screens::lobby {

GpuCountdownView::GpuCountdownView(std::string design, ui::gpu::TextContent title,
                                   ui::gpu::TextContent message)
    : GpuAlertView(std::move(design), std::move(title), std::move(message)) {}

void GpuCountdownView::onStage() {
    GpuAlertView::onStage();
    dial_ = ui::gpu::GpuAbstractView::make<ui::controls::GpuCountdown>();
    // In the body's coordinates, as the message is.
    const float bodyX = baseView() != nullptr ? baseView()->x() : 0;
    const float bodyY = baseView() != nullptr ? baseView()->y() : 0;
    // With the body at 100, 50 the dial goes to 290, 275 for "waitOrUnlock" and to 305, 275 for
    // another design.
    dial_->setPosition(bodyX + (alertKey() == "waitOrUnlock" ? 190 : 205), bodyY + 225);
    dial_->setScale(DIAL_SCALE);
    dial_->setGlow(alertKey() == "waitOrUnlock" ? 0xFFFF00 : 0xFFFFFF, DIAL_GLOW_BLUR);
    addChild(dial_);
}

void GpuCountdownView::updateTime(int remaining, int total) {
    // The dial exists only between onStage and destroy, so updates outside that span are dropped.
    if (dial_ && !isDestroyed()) {
        dial_->updateTime(remaining, total);
    }
}

void GpuCountdownView::destroy(bool flag) {
    if (dial_) {
        dial_->destroy();
        dial_.reset();
    }
    GpuAlertView::destroy(flag);
}

}  // namespace screens::lobby
