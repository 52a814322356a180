// Waits on a condition variable until the deadline on the given clock or a
// wake-up. The default wait of the main loop.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/runtime/Clock.h"
#include "platform/runtime/WaitStrategy.h"

namespace platform::runtime {

class SleepWait final : public WaitStrategy {
public:
    explicit SleepWait(const Clock& clock) : clock_(clock) {}

    void waitUntil(std::int64_t deadlineMs) override;
    void wake() override;

private:
    const Clock& clock_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool wakePending_ = false;
};

}  // namespace platform::runtime
