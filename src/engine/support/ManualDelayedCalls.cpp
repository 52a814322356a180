/*
 * Keeps pending calls in two ordered maps, one by seconds and one by frames, and runs them only
 * from the advancing methods and runAll. Both maps draw ids from one counter, so an id names a
 * single call in either map, and an earlier id breaks a tie.
 */
#include "engine/support/ManualDelayedCalls.h"

#include <algorithm>
#include <utility>

namespace engine::support {

DelayedCallId ManualDelayedCalls::delayedCall(double seconds, std::function<void()> call) {
    DelayedCallId id = nextId_++;
    // A negative delay counts as zero. Even then the call is only stored, and waits for the next
    // advance or runAll.
    timed_.emplace(TimedKey{now_ + std::max(0.0, seconds), id}, std::move(call));
    return id;
}

DelayedCallId ManualDelayedCalls::delayedCallFrames(int frames, std::function<void()> call) {
    DelayedCallId id = nextId_++;
    framed_.emplace(FramedKey{frame_ + std::max(0, frames), id}, std::move(call));
    return id;
}

void ManualDelayedCalls::cancel(DelayedCallId id) {
    std::erase_if(timed_, [id](const auto& entry) { return std::get<1>(entry.first) == id; });
    std::erase_if(framed_, [id](const auto& entry) { return std::get<1>(entry.first) == id; });
}

void ManualDelayedCalls::killAllDelayedCalls() {
    timed_.clear();
    framed_.clear();
}

void ManualDelayedCalls::advanceSeconds(double seconds) {
    const double end = now_ + std::max(0.0, seconds);
    while (!timed_.empty() && std::get<0>(timed_.begin()->first) <= end) {
        // The entry leaves the map before it runs, so the call may schedule, cancel or kill others
        // without disturbing the loop. The clock stands at its due time: advancing 5 from 0, a
        // call due at 2 that schedules another 1 second later gets 3, still within this advance.
        auto node = timed_.extract(timed_.begin());
        now_ = std::max(now_, std::get<0>(node.key()));
        node.mapped()();
    }
    now_ = end;
}

void ManualDelayedCalls::advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        ++frame_;
        while (!framed_.empty() && std::get<0>(framed_.begin()->first) <= frame_) {
            auto node = framed_.extract(framed_.begin());
            node.mapped()();
        }
    }
}

std::size_t ManualDelayedCalls::runAll(std::size_t limit) {
    std::size_t ran = 0;
    while (ran < limit && (!timed_.empty() || !framed_.empty())) {
        // Seconds and frames have no common order, so frame calls run only while no timed call is
        // pending.
        if (!timed_.empty()) {
            auto node = timed_.extract(timed_.begin());
            now_ = std::max(now_, std::get<0>(node.key()));
            node.mapped()();
        } else {
            auto node = framed_.extract(framed_.begin());
            frame_ = std::max(frame_, std::get<0>(node.key()));
            node.mapped()();
        }
        ++ran;
    }
    return ran;
}

}  // namespace engine::support
