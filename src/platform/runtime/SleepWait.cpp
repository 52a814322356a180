#include "platform/runtime/SleepWait.h"

#include <chrono>

namespace platform::runtime {

void SleepWait::waitUntil(std::int64_t deadlineMs) {
    std::unique_lock lock(mutex_);
    if (deadlineMs == FOREVER) {
        woken_.wait(lock, [this] { return wakePending_; });
    } else {
        const std::int64_t remaining = deadlineMs - clock_.nowMs();
        if (remaining > 0) {
            woken_.wait_for(lock, std::chrono::milliseconds(remaining),
                            [this] { return wakePending_; });
        }
    }
    wakePending_ = false;
}

void SleepWait::wake() {
    {
        std::lock_guard lock(mutex_);
        wakePending_ = true;
    }
    woken_.notify_one();
}

}  // namespace platform::runtime
