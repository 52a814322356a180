/*
 * Spends a pending wake first, leaving the clock alone; otherwise moves it forward to a finite
 * deadline, never back.
 */
#include "platform/runtime/ManualClockWait.h"

namespace platform::runtime {

void ManualClockWait::waitUntil(std::int64_t deadlineMs) {
    ++waits_;
    if (wakePending_) {
        wakePending_ = false;
        return;
    }
    if (deadlineMs != FOREVER && deadlineMs > clock_.nowMs()) {
        clock_.set(deadlineMs);
    }
}

}  // namespace platform::runtime
