// The wait of tests: instead of sleeping it moves the manual clock to the
// deadline, and it counts the waits so a test can tell an idle loop from a
// spinning one.
#pragma once

#include <cstdint>

#include "platform/runtime/Clock.h"
#include "platform/runtime/WaitStrategy.h"

namespace platform::runtime {

class ManualClockWait final : public WaitStrategy {
public:
    explicit ManualClockWait(ManualClock& clock) : clock_(clock) {}

    // A wait for ever (nothing scheduled) leaves the clock where it is.
    void waitUntil(std::int64_t deadlineMs) override;
    void wake() override { wakePending_ = true; }

    std::uint64_t waitCount() const { return waits_; }

private:
    ManualClock& clock_;
    bool wakePending_ = false;
    std::uint64_t waits_ = 0;
};

}  // namespace platform::runtime
