/*
 * Dims the stage with a black picture at 70% opacity and centres an animation over it when the
 * atlas has the frames. onStage() creates the parts and calls redraw() to size and place them. It
 * subscribes to no resize notices, so a change of stage size needs another redraw() from outside.
 */
#include "ui/loading/GpuWaiterClip.h"

#include "platform/assets/AssetManager.h"
#include "platform/gpu/AnimationClock.h"
#include "ui/gpu/UiContext.h"

namespace ui::loading {

using ui::gpu::UiContext;

void GpuWaiterClip::onStage() {
    background_ = platform::gpu::Image::create(UiContext::colorTexture(0xFF000000));
    background_->setAlpha(0.7f);
    addChild(background_);
    std::vector<platform::gpu::Texture> frames;
    if (auto* assets = UiContext::services().assets) {
        frames = assets->getTextures("WaiterSmall");
    }
    if (!frames.empty()) {
        animation_ = platform::gpu::MovieClip::create(std::move(frames), 30);
        addChild(animation_);
        if (auto* clock = UiContext::services().animationClock) {
            clock->add(animation_);
        }
    }
    redraw();
}

void GpuWaiterClip::redraw() {
    // redraw() is public and may come before onStage(), when there is nothing to size yet.
    if (!background_) {
        return;
    }
    background_->setWidth(UiContext::stageWidth());
    background_->setHeight(UiContext::stageHeight());
    if (animation_) {
        animation_->setPosition((UiContext::stageWidth() - animation_->width()) / 2,
                                (UiContext::stageHeight() - animation_->height()) / 2);
    }
}

void GpuWaiterClip::destroy(bool flag) {
    // The clock was given the animation separately from the view's children, so it needs its own
    // removal before the base clean-up. There is nothing to remove when the frames were missing.
    if (animation_) {
        if (auto* clock = UiContext::services().animationClock) {
            clock->remove(*animation_);
        }
    }
    GpuAbstractView::destroy(flag);
}

}  // namespace ui::loading
