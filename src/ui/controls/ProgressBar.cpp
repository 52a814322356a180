/*
 * Shows progress by moving a full-size bar image inside a fixed clipping window. The constructor
 * sets the window from the texture's size, and setProgress() then changes just the bar's x.
 */
#include "ui/controls/ProgressBar.h"

namespace ui::controls {

ProgressBar::ProgressBar(platform::gpu::Texture texture,
                         std::optional<platform::gpu::Rectangle> clipAdjustment, int offset)
    : clip_(platform::gpu::Container::create("clip")),
      bar_(platform::gpu::Image::create(std::move(texture))),
      offset_(offset) {
    float width = bar_->width(), height = bar_->height();
    platform::gpu::Rectangle window{0, 0, width, height};
    // The adjustment is added to the window, not put in its place: 200 by 20 with {5, 0, -10, 0}
    // gives x 5 and width 190.
    if (clipAdjustment) {
        window.x += clipAdjustment->x;
        window.y += clipAdjustment->y;
        window.width += clipAdjustment->width;
        window.height += clipAdjustment->height;
    }
    clip_->setClipRect(window);
    bar_->setX(-width);
    clip_->addChild(bar_);
    addChild(clip_);
}

// With width 200 and offset 10 the travel is 180, so 0 percent puts the bar at -180, 50 at -90 and
// 100 at 0. The percentage is not clamped.
void ProgressBar::setProgress(int percent) {
    float travel = bar_->width() - 2.0f * static_cast<float>(offset_);
    bar_->setX(travel * static_cast<float>(percent) / 100.0f - travel);
}

void ProgressBar::destroy(bool dispose) {
    bar_->removeFromParent(dispose);
    clip_->removeFromParent(dispose);
    removeFromParent(dispose);
}

}  // namespace ui::controls
