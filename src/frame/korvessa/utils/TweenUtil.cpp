#include "frame/korvessa/utils/TweenUtil.h"

#include <cmath>
#include <utility>

namespace frame::korvessa::utils {

namespace {

platform::tween::TweenEngine*& engineSlot() {
    static platform::tween::TweenEngine* slot = nullptr;  // non-owning
    return slot;
}

}  // namespace

void TweenUtil::setEngine(platform::tween::TweenEngine* engine) {
    engineSlot() = engine;
}

platform::tween::TweenEngine* TweenUtil::engine() {
    return engineSlot();
}

platform::tween::Handle TweenUtil::to(platform::tween::Tweenable& target, double seconds,
                                      platform::tween::Properties properties,
                                      platform::tween::TweenVars vars) {
    if (engine() == nullptr) {
        return {};
    }
    return engine()->to(target, seconds, std::move(properties), std::move(vars));
}

platform::tween::Handle TweenUtil::delayedCall(double delay, std::function<void()> function,
                                               const void* tag, UseFrames useFrames) {
    if (engine() == nullptr) {
        return {};
    }
    platform::tween::CallVars vars;
    vars.tag = tag;
    if (useFrames == UseFrames::Yes) {
        return engine()->delayedCallFrames(static_cast<int>(std::lround(delay)),
                                           std::move(function), vars);
    }
    return engine()->delayedCall(delay, std::move(function), vars);
}

void TweenUtil::killDelayedCallsTo(const void* tag) {
    if (engine() != nullptr && tag != nullptr) {
        engine()->killDelayedCallsTo(tag);
    }
}

void TweenUtil::killTweensOf(const platform::tween::Tweenable& target,
                             platform::tween::KillMode mode) {
    if (engine() != nullptr) {
        engine()->killTweensOf(target, mode);
    }
}

void TweenUtil::killAll(platform::tween::KillMode mode, bool tweens, bool delayedCalls) {
    if (engine() == nullptr) {
        return;
    }
    if (tweens) {
        engine()->killAllTweens(mode);
    }
    if (delayedCalls) {
        engine()->killAllDelayedCalls();
    }
}

}  // namespace frame::korvessa::utils
