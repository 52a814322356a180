/*
 * Passes tween and delayed-call requests on to one engine, whose pointer sits in a function-local
 * static. Every method except setEngine and engine goes through required, so it throws before
 * doing any work when no engine is set. The pointer is not owned, so it has to be replaced or set
 * to null before the engine is destroyed.
 */
#include "frame/korvessa/utils/TweenUtil.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace frame::korvessa::utils {

namespace {

platform::tween::TweenEngine*& engineSlot() {
    static platform::tween::TweenEngine* slot = nullptr;  // non-owning
    return slot;
}

platform::tween::TweenEngine& required() {
    if (engineSlot() == nullptr) {
        throw std::logic_error("TweenUtil: no tween engine has been set (TweenUtil::setEngine)");
    }
    return *engineSlot();
}

}  // namespace

void TweenUtil::setEngine(platform::tween::TweenEngine* engine) {
    engineSlot() = engine;
}

// Returns null instead of throwing, so a caller can test whether an engine is set.
platform::tween::TweenEngine* TweenUtil::engine() {
    return engineSlot();
}

platform::tween::Handle TweenUtil::to(platform::tween::Tweenable& target, double seconds,
                                      platform::tween::Properties properties,
                                      platform::tween::TweenVars vars) {
    return required().to(target, seconds, std::move(properties), std::move(vars));
}

platform::tween::Handle TweenUtil::delayedCall(double delay, std::function<void()> function,
                                               const void* tag, UseFrames useFrames) {
    platform::tween::TweenEngine& tweens = required();
    platform::tween::CallVars vars;
    vars.tag = tag;
    if (useFrames == UseFrames::Yes) {
        // Frames are whole, so the delay is rounded to the nearest one: 2.4 gives 2 and 2.5 gives
        // 3.
        return tweens.delayedCallFrames(static_cast<int>(std::lround(delay)), std::move(function),
                                        vars);
    }
    return tweens.delayedCall(delay, std::move(function), vars);
}

void TweenUtil::killDelayedCallsTo(const void* tag) {
    platform::tween::TweenEngine& tweens = required();
    // Null is delayedCall's default tag, so null kills nothing here; untagged calls end through
    // killAll or their own handle.
    if (tag != nullptr) {
        tweens.killDelayedCallsTo(tag);
    }
}

void TweenUtil::killTweensOf(const platform::tween::Tweenable& target,
                             platform::tween::KillMode mode) {
    required().killTweensOf(target, mode);
}

// The mode applies to tweens alone; delayed calls are killed without one.
void TweenUtil::killAll(platform::tween::KillMode mode, bool tweens, bool delayedCalls) {
    platform::tween::TweenEngine& engine = required();
    if (tweens) {
        engine.killAllTweens(mode);
    }
    if (delayedCalls) {
        engine.killAllDelayedCalls();
    }
}

void TweenUtil::pauseAll(bool tweens, bool delayedCalls) {
    required().pauseAll(tweens, delayedCalls);
}

void TweenUtil::resumeAll(bool tweens, bool delayedCalls) {
    required().resumeAll(tweens, delayedCalls);
}

}  // namespace frame::korvessa::utils
