#include "server/common/Memory.h"

#include <malloc.h>

#include <atomic>
#include <chrono>

namespace server::common {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto LEAST_GAP = std::chrono::milliseconds(50);
std::atomic<Clock::rep> lastTrim{0};

}  // namespace

void releaseFreedMemory() {
    const Clock::rep now = Clock::now().time_since_epoch().count();
    Clock::rep last = lastTrim.load();
    const auto gap = std::chrono::duration_cast<Clock::duration>(LEAST_GAP).count();
    if (last != 0 && now - last < gap) {
        return;
    }
    if (!lastTrim.compare_exchange_strong(last, now)) {
        return;
    }
    ::malloc_trim(0);
}

}  // namespace server::common
