// A timeline being played: the engine's item that moves its entries on one
// local clock, runs after runs when it repeats.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Item.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"

namespace platform::tween {

class TimelinePlayer final : public Item {
public:
    TimelinePlayer(TweenEngine& engine, Timeline timeline, std::shared_ptr<OwnerState> owner,
                   double createdAt);

    void update(double time, std::uint64_t frame) override;
    void kill(KillMode mode) override;
    bool needsFrames() const override { return startFired_; }
    std::optional<double> dueTime() const override;
    std::size_t tweenCount() const override { return tweens_.size(); }
    Tween* tweenAt(std::size_t index) override { return tweens_[index].get(); }
    void onTweenEmptied(Tween& tween) override { tween.markDead(); }

private:
    struct Slot {
        double at;
        Tween* tween;  // owned by tweens_
        std::function<void()> call;
        bool done = false;
    };

    // Plays the current run up to `within`; false when the timeline died meanwhile.
    bool renderRun(double within);
    void rewindRun();

    double createdAt_;
    double duration_;
    double delay_;
    int repeat_;
    double repeatDelay_;
    std::function<void()> onStart_;
    std::function<void()> onComplete_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<Slot> slots_;
    double run_ = 0;
    bool startFired_ = false;
};

}  // namespace platform::tween
