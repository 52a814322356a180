// A function called once, after some seconds of engine time or after some
// display frames.
#pragma once

#include <functional>

#include "platform/tween/Item.h"

namespace platform::tween {

class DelayedCall final : public Item {
public:
    enum class Unit { Seconds, Frames };

    DelayedCall(TweenEngine& engine, std::shared_ptr<OwnerState> owner, std::function<void()> call,
                const void* tag, Unit unit, double dueTime, std::uint64_t dueFrame);

    bool isDue(double time, std::uint64_t frame) const;
    // Marks the call spent, then runs it.
    void fire();

    void update(double time, std::uint64_t frame) override;
    void kill(KillMode) override { markDead(); }
    bool needsFrames() const override { return unit_ == Unit::Frames; }
    std::optional<double> dueTime() const override;
    const void* callTag() const override { return tag_; }

private:
    std::function<void()> call_;
    const void* tag_;
    Unit unit_;
    double dueTime_;
    std::uint64_t dueFrame_;
};

}  // namespace platform::tween
