/*
 * Shows progress by resizing the clipping window over a bar that stays in place.
 */
#include "ui/controls/ProgressBarMoveCR.h"

namespace ui::controls {

ProgressBarMoveCR::ProgressBarMoveCR(platform::gpu::Texture texture)
    : clip_(platform::gpu::Container::create("clip")),
      bar_(platform::gpu::Image::create(std::move(texture))) {
    clip_->addChild(bar_);
    addChild(clip_);
}

// A bar 300 wide at 40 percent gets a window 120 wide, and at 0 percent a window without width.
// Values above 100 are not clamped.
void ProgressBarMoveCR::setProgress(int percent) {
    clip_->setClipRect(platform::gpu::Rectangle{
        0, 0, static_cast<float>(percent) * bar_->width() / 100.0f, bar_->height()});
}

void ProgressBarMoveCR::destroy(bool dispose) {
    bar_->removeFromParent(dispose);
    clip_->removeFromParent(dispose);
    removeFromParent(dispose);
}

}  // namespace ui::controls
