/*
 * Lays entries out by start time and keeps end_ at the latest end so far, which is where the
 * append calls measure from. They work out a time and pass it to the insert calls, which store the
 * entry and push end_ out if needed. Entries stay in the order they were added.
 */
#include "platform/tween/Timeline.h"

#include <algorithm>
#include <utility>

namespace platform::tween {

double Timeline::spanOf(const TweenSetup& tween) {
    const TweenVars& v = tween.vars;
    const double duration = std::max(0.0, tween.duration);
    const double delay = std::max(0.0, v.delay);
    if (v.repeat < 0) {
        return delay + duration;
    }
    // Gaps fall between runs only: delay 1, duration 2, repeat 2 and repeatDelay 0.5 give 1 + 2 *
    // 3 + 0.5 * 2 = 8.
    return delay + duration * (v.repeat + 1) + std::max(0.0, v.repeatDelay) * v.repeat;
}

Timeline& Timeline::append(TweenSetup tween, double offset) {
    return insert(std::max(0.0, end_ + offset), std::move(tween));
}

Timeline& Timeline::appendParallel(std::vector<TweenSetup> tweens, double offset) {
    // Read once, since each insert may move end_.
    const double at = std::max(0.0, end_ + offset);
    for (TweenSetup& tween : tweens) {
        insert(at, std::move(tween));
    }
    return *this;
}

Timeline& Timeline::insert(double at, TweenSetup tween) {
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
