/*
 * Draws a hand clip and an arrow and moves them as one, since the tweens act on the view itself
 * and not on its children. fromTo stops the running loop, places the view and, when given an end
 * point, makes a new loop owner and starts lap, which chains four tweens and then calls itself.
 * The hand's tapping runs separately on the shared animation clock, so stopping the loop does not
 * stop it.
 */
#include "screens/game/tutorial/TutorFinger.h"

#include "platform/assets/AssetManager.h"
#include "platform/gpu/AnimationClock.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/MovieClip.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::tutorial {

using ui::gpu::UiContext;

void TutorFinger::drawScreen() {
    setTouchable(false);
    if (auto texture = UiContext::texture("TutorArrow0000")) {
        arrow_ = platform::gpu::Image::create(*texture);
        arrow_->setTouchable(false);
        addChild(arrow_);
    }
    std::vector<platform::gpu::Texture> frames;
    if (auto* assets = UiContext::services().assets) {
        frames = assets->getTextures("TutorFinger");
    }
    // Without frames finger_ stays null, which showClick and fromTo both allow for.
    if (!frames.empty()) {
        finger_ = platform::gpu::MovieClip::create(frames, 2);
        finger_->setPosition(CLIP_X, CLIP_Y);
        finger_->setTouchable(false);
        addChild(finger_);
        showClick(true);
    }
}

void TutorFinger::showClick(bool on) {
    auto* clock = UiContext::services().animationClock;
    if (!finger_ || clock == nullptr) {
        return;
    }
    if (on) {
        // The check keeps repeated showClick(true) calls from adding the clip to the clock twice.
        if (!clock->contains(*finger_)) {
            clock->add(finger_);
        }
        finger_->play();
    } else {
        clock->remove(*finger_);
    }
}

void TutorFinger::stopLoop() {
    if (loop_) {
        loop_->destroy();
        loop_.reset();
    }
    if (auto* tweens = UiContext::services().tweens) {
        tweens->killTweensOf(*this);
    }
}

void TutorFinger::fromTo(platform::gpu::Point from, std::optional<platform::gpu::Point> to,
                         bool arrow) {
    if (auto* holder = parent()) {
        holder->setChildIndex(*this, holder->numChildren() - 1);
    }
    if (finger_) {
        finger_->setX(CLIP_X);
    }
    if (arrow_) {
        arrow_->setVisible(arrow);
    }
    // The old tweens must go before the position is set, or they would carry on moving the view
    // away from it.
    stopLoop();
    setPosition(from.x, from.y);
    if (!to) {
        setAlpha(1);
        return;
    }
    // The view waits unseen at the start point until lap's first tween fades it in.
    setAlpha(0);
    loop_ = std::make_unique<platform::tween::Owner>();
    lap(from, *to);
}

// One lap: fade in, move to the end, fade out, move back, again.
void TutorFinger::lap(platform::gpu::Point from, platform::gpu::Point to) {
    auto* tweens = UiContext::services().tweens;
    if (tweens == nullptr || !loop_) {
        return;
    }
    // Each stage is tied to this owner, so destroying loop_ cancels the chain wherever it stands,
    // and the bare pointer is not used after that. Delays included, the stages take 1.6, 2.3, 0.8
    // and 3.0 seconds.
    platform::tween::Owner* owner = loop_.get();
    tweens->to(
        *this, 0.6, {{"alpha", 1}},
        {.delay = 1,
         .onComplete =
             [this, from, to, owner] {
                 auto* engine = UiContext::services().tweens;
                 engine->to(
                     *this, 2, {{"x", to.x}, {"y", to.y}},
                     {.delay = 0.3,
                      .onComplete =
                          [this, from, to, owner] {
                              auto* engine2 = UiContext::services().tweens;
                              engine2->to(
                                  *this, 0.5, {{"alpha", 0}},
                                  {.delay = 0.3,
                                   .onComplete =
                                       [this, from, to, owner] {
                                           UiContext::services().tweens->to(
                                               *this, 1.5, {{"x", from.x}, {"y", from.y}},
                                               {.delay = 1.5,
                                                .onComplete = [this, from, to] { lap(from, to); },
                                                .owner = owner});
                                       },
                                   .owner = owner});
                          },
                      .owner = owner});
             },
         .owner = owner});
}

void TutorFinger::destroy(bool flag) {
    stopLoop();
    // showClick needs finger_ to take the clip off the clock, so it comes before the reset.
    showClick(false);
    arrow_.reset();
    finger_.reset();
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::game::tutorial
