// A description of tweens and calls laid out in time, played as one unit by
// the engine: append places an entry after everything so far (a sequence),
// insert places it at a given time, and entries at the same time run in
// parallel. Build it, then hand it to TweenEngine::play.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/tween/TweenSetup.h"

namespace platform::tween {

struct TimelineVars {
    double delay = 0;
    int repeat = 0;  // REPEAT_FOREVER for ever
    double repeatDelay = 0;
    std::function<void()> onStart = {};
    std::function<void()> onComplete = {};
    Owner* owner = nullptr;
};

class Timeline {
public:
    struct Entry {
        double at = 0;
        std::optional<TweenSetup> tween;
        std::function<void()> call;
    };

    explicit Timeline(TimelineVars vars = {}) : vars_(std::move(vars)) {}

    // After the end of what is there; a negative offset overlaps it.
    Timeline& append(TweenSetup tween, double offset = 0);
    // All together, after the end of what is there.
    Timeline& appendParallel(std::vector<TweenSetup> tweens, double offset = 0);
    Timeline& insert(double at, TweenSetup tween);
    Timeline& appendCall(std::function<void()> call, double offset = 0);
    Timeline& insertCall(double at, std::function<void()> call);

    // Seconds of one run.
    double duration() const { return end_; }
    const TimelineVars& vars() const { return vars_; }
    std::vector<Entry>& entries() { return entries_; }

    // The time a tween takes in a timeline: a tween repeating for ever counts one run.
    static double spanOf(const TweenSetup& tween);

private:
    TimelineVars vars_;
    std::vector<Entry> entries_;
    double end_ = 0;
};

}  // namespace platform::tween
