/*
 * Covers the stage with a spinner whose turning is tied to an explicit start and stop.
 * drawScreen() makes the parts without placing them; start() must come after it, fits them to the
 * current stage and begins one endless tween. stop() and destroy() cancel that tween through
 * spin_.
 */
#include "screens/shop/boards/WaiterClip.h"

#include <numbers>

#include "platform/tween/TweenEngine.h"
#include "screens/shop/boards/BoardArt.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::boards {

using ui::gpu::UiContext;

void WaiterClip::drawScreen() {
    setName("WaiterClip");
    dim_ = platform::gpu::Quad::create(10, 10, 0x000000);
    dim_->setAlpha(0.7f);
    addChild(dim_);
    plate_ = BoardArt::image("LeaderboardCDBg");
    ring_ = BoardArt::image("LeaderboardWaiterBg");
    clip_ = BoardArt::image("LeaderboardWaiterClip");
    // With the pivot in its middle the clip turns in place, and start() positions it by its
    // centre, while the plate and the ring need half their size taken off.
    clip_->setPivotX(clip_->width() / 2);
    clip_->setPivotY(clip_->height() / 2);
    addChild(plate_);
    addChild(ring_);
    addChild(clip_);
}

void WaiterClip::start() {
    const float width = UiContext::stageWidth();
    const float height = UiContext::stageHeight();
    dim_->setWidth(width);
    dim_->setHeight(height);
    const float centreX = width / 2;
    const float centreY = height / 2 + 40;
    plate_->setPosition(centreX - plate_->width() / 2, centreY - plate_->height() / 2);
    ring_->setPosition(centreX - ring_->width() / 2, centreY - 7 - ring_->height() / 2);
    clip_->setPosition(centreX, centreY - 7);
    // A second start() while turning only places the parts again; the running tween is not
    // doubled.
    if (!turning_) {
        turning_ = true;
        turn();
    }
}

void WaiterClip::turn() {
    auto* tweens = UiContext::services().tweens;
    if (tweens == nullptr || !turning_) {
        return;
    }
    // A full linear turn from 0 to 2π ends at the angle it began with, so the repeat shows no
    // jump.
    clip_->setRotation(0);
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::Linear;
    vars.repeat = platform::tween::REPEAT_FOREVER;
    vars.owner = &owner();
    spin_ = tweens->to(*clip_, TURN_SECONDS, {{"rotation", 2 * std::numbers::pi}}, vars);
}

void WaiterClip::stop() {
    turning_ = false;
    spin_.cancel();
}

// Stopping first cancels the tween before the clip it turns is torn down.
void WaiterClip::destroy(bool flag) {
    stop();
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::shop::boards
