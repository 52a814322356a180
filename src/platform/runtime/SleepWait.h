// Sleeps in poll(2) until the deadline on the given clock, a ready
// descriptor or a wake-up. The default wait of the main loop.
#pragma once

#include "platform/runtime/Clock.h"
#include "platform/runtime/DescriptorWait.h"
#include "platform/runtime/WaitStrategy.h"

namespace platform::runtime {

class SleepWait final : public WaitStrategy {
public:
    explicit SleepWait(const Clock& clock) : clock_(clock) {}

    void waitUntil(std::int64_t deadlineMs) override { waitReady(deadlineMs, {}); }
    void waitReady(std::int64_t deadlineMs,
                   const std::vector<WaitDescriptor>& descriptors) override;
    void wake() override { wait_.wake(); }

private:
    const Clock& clock_;
    DescriptorWait wait_;
};

}  // namespace platform::runtime
