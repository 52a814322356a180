/*
 * Extends the plain box with a button that reports the box type to the click handler given at
 * construction.
 */
#include "screens/lobby/GpuHudIndicatorAdded.h"

#include "ui/gpu/UiContext.h"

namespace screens::lobby {

using ui::gpu::UiContext;

void GpuHudIndicatorAdded::drawScreen() {
    GpuHudIndicator::drawScreen();
    add_ = platform::gpu::Button::create(
        UiContext::texture("AddButton0000")
            .value_or(platform::gpu::Texture::fromColor(48, 48, 0xFF2E9E4F)));
    add_->setScaleWhenDown(0.99f);
    // Measured from the art, so the base must have drawn first: art 230 wide and a button 48 wide
    // give x = 177, which leaves 5 at the right.
    add_->setPosition(art_->width() - 5 - add_->width(), 4);
    add_->setOnTriggered([this] {
        if (onClick_) {
            // The copy keeps the handler alive if the click destroys this box, since destroy
            // empties onClick_.
            OnClick click = onClick_;
            click(type_);
        }
    });
    addChild(add_);
}

void GpuHudIndicatorAdded::destroy(bool flag) {
    onClick_ = nullptr;
    if (add_) {
        add_->setOnTriggered(nullptr);
        add_->removeFromParent();
    }
    GpuHudIndicator::destroy(flag);
}

}  // namespace screens::lobby
