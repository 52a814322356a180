// How the main loop waits between pieces of work. The default sleeps on a
// condition variable; the window layer waits for its events with a timeout;
// tests move a manual clock to the deadline instead of waiting.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/runtime/WaitInterest.h"

namespace platform::runtime {

class WaitStrategy {
public:
    // A deadline that never comes: wait for wake() only.
    static constexpr std::int64_t FOREVER = std::numeric_limits<std::int64_t>::max();

    virtual ~WaitStrategy() = default;
    // Returns at the deadline (milliseconds on the loop's clock), on wake(),
    // or earlier; the loop checks the time again either way.
    virtual void waitUntil(std::int64_t deadlineMs) = 0;
    // The same, and also returns once one of the descriptors is ready. A wait
    // that cannot watch descriptors (a test's manual clock) ignores them.
    virtual void waitReady(std::int64_t deadlineMs,
                           const std::vector<WaitDescriptor>& descriptors) {
        (void)descriptors;
        waitUntil(deadlineMs);
    }
    // Ends the current or the next wait; safe from any thread.
    virtual void wake() = 0;
};

}  // namespace platform::runtime
