// A runtime timer: every `delay` milliseconds while running it counts a tick
// and calls its timer callback; after `repeatCount` ticks (0: never) it stops
// and calls its complete callback. Ticks keep to the delay's grid, so a loop
// that fell behind gets every tick it missed. The timer may be stopped, reset
// or destroyed from inside its own callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/runtime/TimerQueue.h"

namespace platform::runtime {

class Timer {
public:
    Timer(TimerQueue& queue, std::int64_t delayMs, int repeatCount = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // From the present count; a completed timer starts again from 0.
    void start();
    // Keeps the count.
    void stop();
    // Stops and sets the count to 0.
    void reset();

    bool running() const;
    int currentCount() const;
    int repeatCount() const;
    void setRepeatCount(int repeatCount);
    std::int64_t delay() const;
    // A running timer starts the new interval from now.
    void setDelay(std::int64_t delayMs);

    void onTimer(std::function<void()> callback);
    void onComplete(std::function<void()> callback);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform::runtime
