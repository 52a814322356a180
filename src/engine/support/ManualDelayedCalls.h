// Delayed calls that run only when told to: time and frames advance by hand.
// Calls due at the same moment run in the order they were scheduled; a call
// scheduled while advancing runs in the same advance when it falls due.
#pragma once

#include <cstddef>
#include <map>
#include <tuple>

#include "engine/support/DelayedCalls.h"

namespace engine::support {

class ManualDelayedCalls final : public DelayedCalls {
public:
    DelayedCallId delayedCall(double seconds, std::function<void()> call) override;
    DelayedCallId delayedCallFrames(int frames, std::function<void()> call) override;
    void cancel(DelayedCallId id) override;
    void killAllDelayedCalls() override;

    void advanceSeconds(double seconds);
    void advanceFrames(int frames);
    // Runs every pending call in due order, including calls they schedule,
    // until none is left or the limit is reached; returns how many ran.
    std::size_t runAll(std::size_t limit = 1000000);

    std::size_t pending() const { return timed_.size() + framed_.size(); }
    double nowSeconds() const { return now_; }
    long frame() const { return frame_; }

private:
    // Key: due time or frame, then the id so that ties keep scheduling order.
    using TimedKey = std::tuple<double, DelayedCallId>;
    using FramedKey = std::tuple<long, DelayedCallId>;
    std::map<TimedKey, std::function<void()>> timed_;
    std::map<FramedKey, std::function<void()>> framed_;
    double now_ = 0;
    long frame_ = 0;
    DelayedCallId nextId_ = 1;
};

}  // namespace engine::support
