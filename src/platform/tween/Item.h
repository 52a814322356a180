// One piece of scheduled work in the tween engine: a tween, a timeline or a
// delayed call. Items are only marked dead while the engine steps; the engine
// drops dead ones after the step, so a callback may kill anything, itself
// included.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/tween/Owner.h"

namespace platform::tween {

class Tween;
class TweenEngine;

enum class KillMode {
    Stop,      // leaves the target where it is; no completion callback
    Complete,  // jumps to the end values and runs the completion callback
};

class Item {
public:
    enum class Kind { Tween, Timeline, DelayedCall };

    Item(TweenEngine& engine, std::shared_ptr<OwnerState> owner, Kind kind)
        : engine_(engine), owner_(std::move(owner)), kind_(kind) {}
    virtual ~Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    bool alive() const { return !dead_ && !(owner_ && owner_->destroyed); }
    void markDead() { dead_ = true; }

    // Called by the engine's step while alive, with the engine's time and frame.
    virtual void update(double time, std::uint64_t frame) = 0;
    virtual void kill(KillMode mode) = 0;

    // Whether the item needs display frames now: running tweens and
    // frame-counted calls do; a call in seconds, or a tween still in its
    // delay, only needs the time to pass until dueTime().
    virtual bool needsFrames() const { return true; }
    // The engine time at which something happens without frames: a call in
    // seconds falls due, a delayed tween or timeline starts.
    virtual std::optional<double> dueTime() const { return std::nullopt; }
    // A delayed call's tag, for killing the calls of one function.
    virtual const void* callTag() const { return nullptr; }
    bool isDelayedCall() const { return kind_ == Kind::DelayedCall; }

    // A paused item keeps its place in time: the engine skips it, and on
    // resume its clock is moved on by the time and frames it spent paused, so
    // it goes on from where it stood.
    bool paused() const { return pausedAt_.has_value(); }
    void pause(double time, std::uint64_t frame) {
        if (!pausedAt_) {
            pausedAt_ = PausedAt{time, frame};
        }
    }
    void resume(double time, std::uint64_t frame) {
        if (pausedAt_) {
            timeShift_ += time - pausedAt_->time;
            frameShift_ += frame - pausedAt_->frame;
            pausedAt_.reset();
        }
    }
    // The engine's time and frame as this item counts them.
    double localTime(double engineTime) const { return engineTime - timeShift_; }
    std::uint64_t localFrame(std::uint64_t engineFrame) const { return engineFrame - frameShift_; }
    double timeShift() const { return timeShift_; }

    // The tweens this item runs (itself, or a timeline's children).
    virtual std::size_t tweenCount() const { return 0; }
    // index < tweenCount().
    virtual Tween* tweenAt(std::size_t) { return nullptr; }
    // A tween of this item lost its last property to another tween.
    virtual void onTweenEmptied(Tween&) {}

protected:
    TweenEngine& engine_;
    std::shared_ptr<OwnerState> owner_;
    const Kind kind_;
    bool dead_ = false;

private:
    struct PausedAt {
        double time;
        std::uint64_t frame;
    };
    std::optional<PausedAt> pausedAt_;
    double timeShift_ = 0;
    std::uint64_t frameShift_ = 0;
};

}  // namespace platform::tween
