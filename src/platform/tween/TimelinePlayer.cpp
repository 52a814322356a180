/*
 * Plays a timeline by turning engine time into a run number and a position within that run, then
 * rendering each entry due by that position. Child tweens get their time from here rather than
 * from the engine, and a slot that is done is skipped until rewindRun() opens it for the next run.
 * Callbacks may kill the timeline, so liveness is checked again after each slot.
 */
#include "platform/tween/TimelinePlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/tween/TweenEngine.h"

namespace platform::tween {
namespace {

constexpr double TIME_EPSILON = 1e-9;

}  // namespace

TimelinePlayer::TimelinePlayer(TweenEngine& engine, Timeline timeline,
                               std::shared_ptr<OwnerState> owner, double createdAt)
    : Item(engine, std::move(owner), Kind::Timeline),
      createdAt_(createdAt),
      duration_(timeline.duration()),
      delay_(std::max(0.0, timeline.vars().delay)),
      repeat_(timeline.vars().repeat),
      repeatDelay_(std::max(0.0, timeline.vars().repeatDelay)),
      onStart_(timeline.vars().onStart),
      onComplete_(timeline.vars().onComplete) {
    std::vector<Timeline::Entry>& entries = timeline.entries();
    // Stable, so entries at the same time play in the order they were added.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
    for (Timeline::Entry& entry : entries) {
        Slot slot{entry.at, nullptr, std::move(entry.call)};
        if (entry.tween) {
            // Children have no owner of their own; they stop with the timeline because active()
            // also asks the container. Slots can point at them because each lives on the heap and
            // stays put as tweens_ grows.
            tweens_.push_back(std::make_unique<Tween>(engine, std::move(*entry.tween), nullptr,
                                                      Tween::Role::TimelineChild, 0.0, this));
            slot.tween = tweens_.back().get();
        }
        slots_.push_back(std::move(slot));
    }
}

std::optional<double> TimelinePlayer::dueTime() const {
    if (startFired_) {
        return std::nullopt;
    }
    return createdAt_ + delay_;
}

bool TimelinePlayer::renderRun(double within) {
    for (Slot& slot : slots_) {
        if (slot.done || slot.at > within + TIME_EPSILON) {
            continue;
        }
        if (slot.tween) {
            slot.done = slot.tween->renderAt(within - slot.at);
        } else {
            // Set before the call runs, so it runs once per run.
            slot.done = true;
            engine_.invoke(slot.call);
        }
        if (!alive()) {
            return false;
        }
    }
    return true;
}

void TimelinePlayer::rewindRun() {
    for (Slot& slot : slots_) {
        slot.done = false;
        if (slot.tween) {
            slot.tween->rewind();
        }
    }
}

void TimelinePlayer::update(double time, std::uint64_t) {
    const double local = time - createdAt_ - delay_;
    if (local + TIME_EPSILON < 0) {
        return;
    }
    if (!startFired_) {
        startFired_ = true;
        engine_.invoke(onStart_);
        if (!alive()) {
            return;
        }
    }
    const double cycleLength = duration_ + repeatDelay_;
    double run = 0;
    double within = 0;
    bool done = false;
    // With duration 2, repeatDelay 1 and repeat 2 the end is at 2 * 3 + 1 * 2 = 8. At local 7, run
    // is floor(7 / 3) = 2 and within is 1; at local 2.5, in the gap, within is held at 2.
    if (repeat_ >= 0 &&
        local + TIME_EPSILON >= duration_ * (repeat_ + 1) + repeatDelay_ * repeat_) {
        run = repeat_;
        within = duration_;
        done = true;
    } else {
        run = cycleLength > 0 ? std::floor((local + TIME_EPSILON) / cycleLength) : 0;
        within = std::min(local - run * cycleLength, duration_);
    }
    // A step that jumps past the end of a run finishes it before the next begins.
    while (run_ < run) {
        if (!renderRun(duration_)) {
            return;
        }
        run_ += 1;
        rewindRun();
    }
    if (!renderRun(within)) {
        return;
    }
    if (done) {
        // Dead before the callback, so cancelling the handle from inside it does nothing.
        markDead();
        engine_.invoke(onComplete_);
    }
}

void TimelinePlayer::kill(KillMode mode) {
    if (mode == KillMode::Complete && alive()) {
        // Only the current run is played out; further repeats are skipped. If a callback kills the
        // timeline on the way, onComplete does not run.
        if (renderRun(duration_)) {
            markDead();
            engine_.invoke(onComplete_);
        }
    }
    markDead();
}

}  // namespace platform::tween
