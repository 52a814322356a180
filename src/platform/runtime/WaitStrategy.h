// How the main loop waits between pieces of work. The default sleeps on a
// condition variable; the window layer waits for its events with a timeout;
// tests move a manual clock to the deadline instead of waiting.
#pragma once

#include <cstdint>
#include <limits>

namespace platform::runtime {

class WaitStrategy {
public:
    // A deadline that never comes: wait for wake() only.
    static constexpr std::int64_t FOREVER = std::numeric_limits<std::int64_t>::max();

    virtual ~WaitStrategy() = default;
    // Returns at the deadline (milliseconds on the loop's clock), on wake(),
    // or earlier; the loop checks the time again either way.
    virtual void waitUntil(std::int64_t deadlineMs) = 0;
    // Ends the current or the next wait; safe from any thread.
    virtual void wake() = 0;
};

}  // namespace platform::runtime
