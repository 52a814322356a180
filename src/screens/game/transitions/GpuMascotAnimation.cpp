/*
 * Runs a four-second scripted flight from tweens that are all queued in one play call and kept
 * apart by their delays. build loads two optional clips and puts them on the shared clock; play
 * starts the flight, and its last callback calls dispose, which takes the object off the tween
 * engine, the clock and the parent. A missing clip is skipped wherever it would be used.
 */
#include "screens/game/transitions/GpuMascotAnimation.h"

#include <cmath>

#include "platform/assets/AssetManager.h"
#include "platform/gpu/AnimationClock.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::transitions {

using platform::gpu::MovieClip;
using platform::tween::BezierPath;
using platform::tween::Ease;
using platform::tween::PathKind;
using platform::tween::TweenVars;

namespace {
// Gives null when there is no asset manager or no frame is found for the prefix, so callers must
// test the result. At 30 frames per second a 45-frame clip lasts 1.5 seconds.
std::shared_ptr<MovieClip> clipOf(const char* prefix) {
    auto* assets = ui::gpu::UiContext::services().assets;
    if (assets == nullptr) {
        return nullptr;
    }
    auto frames = assets->getTextures(prefix);
    if (frames.empty()) {
        return nullptr;
    }
    return MovieClip::create(std::move(frames), GpuMascotAnimation::FRAMES_PER_SECOND);
}
}  // namespace

GpuMascotAnimation::GpuMascotAnimation(platform::tween::TweenEngine& tweens,
                                       platform::gpu::AnimationClock& clock,
                                       platform::tween::Owner& owner, float stageWidth)
    : tweens_(tweens), clock_(clock), owner_(owner), stageWidth_(stageWidth) {
    setName("mascot");
    setTouchable(false);
}

std::shared_ptr<GpuMascotAnimation> GpuMascotAnimation::create(platform::tween::TweenEngine& tweens,
                                                               platform::gpu::AnimationClock& clock,
                                                               platform::tween::Owner& owner,
                                                               float stageWidth) {
    auto mascot = std::make_shared<GpuMascotAnimation>(tweens, clock, owner, stageWidth);
    mascot->build();
    return mascot;
}

// Covers an object dropped without dispose, whose clips would otherwise still be registered with
// the clock.
GpuMascotAnimation::~GpuMascotAnimation() {
    if (!disposed_) {
        if (mascot_) {
            clock_.remove(*mascot_);
        }
        if (smoke_) {
            clock_.remove(*smoke_);
        }
    }
}

void GpuMascotAnimation::build() {
    // Parked far up and to the left until play sets the real start point.
    setPosition(-1000, -1000);
    // The smoke is added first, so the mascot is drawn over it.
    smoke_ = clipOf("GameJokerSmog");
    if (smoke_) {
        smoke_->setPosition(60, 35);
        smoke_->setLoop(true);
        smoke_->play();
        addChild(smoke_);
        clock_.add(smoke_);
    }
    mascot_ = clipOf("GameJokerAnimation");
    if (mascot_) {
        mascot_->setSmoothing(platform::gpu::Image::Smoothing::Bilinear);
        mascot_->setLoop(false);
        mascot_->stop();
        addChild(mascot_);
        clock_.add(mascot_);
    }
}

void GpuMascotAnimation::play(platform::gpu::Point point) {
    // The start lies 100 units beyond the right edge. With a stage 1000 wide and a landing point
    // of (500, 400), the flight goes from (1100, 200) to (500, 400), bending towards (700, 500).
    float sX = std::round(stageWidth_ + 100);
    float sY = point.y - 200;
    setPosition(sX, sY);
    setScale(0.3f);

    TweenVars in;
    in.ease = Ease::QuadOut;
    in.owner = &owner_;
    in.path = BezierPath(PathKind::Control,
                         {{point.x + (sX - point.x) / 3, point.y + 100}, {point.x, point.y}});
    in.onComplete = [this] {
        if (smoke_) {
            smoke_->setVisible(false);
            smoke_->stop();
        }
        if (mascot_) {
            mascot_->stop();
        }
    };
    tweens_.to(*this, 1.0, {{"scale", 1}}, in);

    // Delays count from the play call: the stretch runs from 1.0 to 1.2 seconds, the squash to 1.4
    // and the landing to 1.6. A changed duration means shifting the delays after it.
    TweenVars stretch;
    stretch.ease = Ease::QuadInOut;
    stretch.owner = &owner_;
    stretch.delay = 1.0;
    tweens_.to(*this, 0.2,
               {{"x", point.x + 15}, {"y", point.y - 25}, {"scaleX", 0.7}, {"scaleY", 1.2}},
               stretch);
    TweenVars squash = stretch;
    squash.delay = 1.2;
    tweens_.to(*this, 0.2,
               {{"x", point.x - 15}, {"y", point.y + 45}, {"scaleX", 1.2}, {"scaleY", 0.7}},
               squash);
    TweenVars land = stretch;
    land.delay = 1.4;
    land.onComplete = [this] {
        if (mascot_) {
            // The clip does not loop, so it is rewound before it runs; the flight out does the
            // same.
            mascot_->setCurrentFrame(0);
            mascot_->play();
        }
    };
    tweens_.to(*this, 0.2, {{"x", point.x}, {"y", point.y}, {"scaleX", 1}, {"scaleY", 1}}, land);

    TweenVars out;
    out.ease = Ease::QuadOut;
    out.owner = &owner_;
    out.delay = 3.0;
    out.path = BezierPath(PathKind::Control, {{point.x - 200, point.y + 100}, {-250, sY}});
    out.onStart = [this] {
        if (smoke_) {
            smoke_->setVisible(true);
            smoke_->play();
        }
        if (mascot_) {
            mascot_->setCurrentFrame(0);
            mascot_->play();
        }
    };
    out.onComplete = [this] { dispose(); };
    tweens_.to(*this, 1.0, {{"scaleX", 0.3}, {"scaleY", 0.3}}, out);
}

void GpuMascotAnimation::dispose() {
    if (disposed_) {
        return;
    }
    // Set first, so that a second call or the destructor finds nothing left to do.
    disposed_ = true;
    tweens_.killTweensOf(*this);
    if (mascot_) {
        clock_.remove(*mascot_);
        mascot_->removeFromParent();
    }
    if (smoke_) {
        clock_.remove(*smoke_);
        smoke_->removeFromParent();
    }
    removeFromParent();
}

}  // namespace screens::game::transitions
