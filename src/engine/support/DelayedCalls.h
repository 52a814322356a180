// The delayed calls the engine needs of the tween engine: calls after a number
// of seconds or display frames, cancelled one by one or all at once. The app
// backs it with the tween engine; tests and headless games use
// ManualDelayedCalls.
#pragma once

#include <cstdint>
#include <functional>

namespace engine::support {

using DelayedCallId = std::uint64_t;

class DelayedCalls {
public:
    virtual ~DelayedCalls() = default;
    virtual DelayedCallId delayedCall(double seconds, std::function<void()> call) = 0;
    virtual DelayedCallId delayedCallFrames(int frames, std::function<void()> call) = 0;
    // Nothing happens for a call that has run or was cancelled.
    virtual void cancel(DelayedCallId id) = 0;
    // Cancels every pending delayed call; running tweens are not affected.
    virtual void killAllDelayedCalls() = 0;
};

}  // namespace engine::support
