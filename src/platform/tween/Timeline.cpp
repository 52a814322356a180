#include "platform/tween/Timeline.h"

#include <algorithm>
#include <utility>

namespace platform::tween {

double Timeline::spanOf(const TweenSpec& tween) {
    const TweenVars& v = tween.vars;
    const double duration = std::max(0.0, tween.duration);
    const double delay = std::max(0.0, v.delay);
    if (v.repeat < 0) {
        return delay + duration;
    }
    return delay + duration * (v.repeat + 1) + std::max(0.0, v.repeatDelay) * v.repeat;
}

Timeline& Timeline::append(TweenSpec tween, double offset) {
    return insert(std::max(0.0, end_ + offset), std::move(tween));
}

Timeline& Timeline::appendParallel(std::vector<TweenSpec> tweens, double offset) {
    const double at = std::max(0.0, end_ + offset);
    for (TweenSpec& tween : tweens) {
        insert(at, std::move(tween));
    }
    return *this;
}

Timeline& Timeline::insert(double at, TweenSpec tween) {
    at = std::max(0.0, at);
    end_ = std::max(end_, at + spanOf(tween));
    entries_.push_back(Entry{at, std::move(tween), {}});
    return *this;
}

Timeline& Timeline::appendCall(std::function<void()> call, double offset) {
    return insertCall(std::max(0.0, end_ + offset), std::move(call));
}

Timeline& Timeline::insertCall(double at, std::function<void()> call) {
    at = std::max(0.0, at);
    end_ = std::max(end_, at);
    entries_.push_back(Entry{at, std::nullopt, std::move(call)});
    return *this;
}

}  // namespace platform::tween
