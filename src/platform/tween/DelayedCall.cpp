/*
 * Runs a stored function once its due time or due frame is reached. update asks isDue and, when it
 * holds, fire marks the item dead and passes the function to the engine.
 */
#include "platform/tween/DelayedCall.h"

#include <utility>

#include "platform/tween/TweenEngine.h"

namespace platform::tween {

DelayedCall::DelayedCall(TweenEngine& engine, std::shared_ptr<OwnerState> owner,
                         std::function<void()> call, const void* tag, Unit unit, double dueTime,
                         std::uint64_t dueFrame)
    : Item(engine, std::move(owner), Kind::DelayedCall),
      call_(std::move(call)),
      tag_(tag),
      unit_(unit),
      dueTime_(dueTime),
      dueFrame_(dueFrame) {}

bool DelayedCall::isDue(double time, std::uint64_t frame) const {
    if (unit_ == Unit::Frames) {
        // Not an equality test, so a call whose exact frame was missed still fires at the next
        // update.
        return frame >= dueFrame_;
    }
    // Seconds add up in floating point; 0.1 s in six steps of 1/60 is 0.1 s.
    return time + 1e-9 >= dueTime_;
}

void DelayedCall::fire() {
    markDead();
    engine_.invoke(call_);
}

void DelayedCall::update(double time, std::uint64_t frame) {
    if (isDue(time, frame)) {
        fire();
    }
}

std::optional<double> DelayedCall::dueTime() const {
    // A frame count has no moment in seconds to report; needsFrames() is true for such calls
    // instead.
    if (unit_ == Unit::Frames) {
        return std::nullopt;
    }
    return dueTime_;
}

}  // namespace platform::tween
