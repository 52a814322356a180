/*
 * Turns a deadline on the clock into a timeout in milliseconds: FOREVER becomes -1, a deadline
 * already passed becomes 0.
 */
#include "platform/runtime/SleepWait.h"

namespace platform::runtime {

void SleepWait::waitReady(std::int64_t deadlineMs, const std::vector<WaitDescriptor>& descriptors) {
    if (deadlineMs == FOREVER) {
        wait_.wait(descriptors, -1);
        return;
    }
    const std::int64_t remaining = deadlineMs - clock_.nowMs();
    wait_.wait(descriptors, remaining > 0 ? remaining : 0);
}

}  // namespace platform::runtime
