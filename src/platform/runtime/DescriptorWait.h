// One poll(2) over a set of descriptors, an eventfd that wake() signals from
// any thread, and a time-out. The waits of the loop use it so that sockets,
// the window system's connection and wake-ups end one and the same sleep.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/WaitInterest.h"

namespace platform::runtime {

class DescriptorWait {
public:
    DescriptorWait();
    ~DescriptorWait();
    DescriptorWait(const DescriptorWait&) = delete;
    DescriptorWait& operator=(const DescriptorWait&) = delete;

    // Sleeps until a descriptor is ready, wake() is called, or timeoutMs pass
    // (negative: no time-out). Returns true when it was not the time-out.
    bool wait(const std::vector<WaitDescriptor>& descriptors, std::int64_t timeoutMs);
    void wake();

private:
    int wakeFd_;
};

}  // namespace platform::runtime
