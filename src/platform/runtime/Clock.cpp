/*
 * Reads the steady clock in whole milliseconds, so wall-clock changes never move it.
 */
#include "platform/runtime/Clock.h"

#include <chrono>

namespace platform::runtime {

std::int64_t SystemClock::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace platform::runtime
