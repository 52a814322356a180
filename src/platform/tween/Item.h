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
};

}  // namespace platform::tween
