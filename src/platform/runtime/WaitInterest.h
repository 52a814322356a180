// What a poll source of the main loop waits on between turns: the sockets it
// reads or writes and the time its own work next falls due. The loop gathers
// every source's interest into one wait, so an idle app sleeps until one of
// them is ready instead of waking on a fixed short interval.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::runtime {

struct WaitDescriptor {
    int fd = -1;
    bool read = false;
    bool write = false;
};

class WaitInterest {
public:
    static constexpr std::int64_t NONE = INT64_MAX;

    explicit WaitInterest(std::int64_t nowMs = 0) : nowMs_(nowMs) {}

    void watch(int fd, bool read, bool write) {
        if (fd >= 0 && (read || write)) {
            descriptors_.push_back(WaitDescriptor{fd, read, write});
        }
    }
    // The source wants a turn within ms milliseconds of now (0: at once).
    void wakeWithin(std::int64_t ms) {
        deadlineMs_ = std::min(deadlineMs_, nowMs_ + std::max<std::int64_t>(0, ms));
    }

    std::int64_t nowMs() const { return nowMs_; }
    std::int64_t deadlineMs() const { return deadlineMs_; }
    const std::vector<WaitDescriptor>& descriptors() const { return descriptors_; }
    void clear(std::int64_t nowMs) {
        nowMs_ = nowMs;
        deadlineMs_ = NONE;
        descriptors_.clear();
    }

private:
    std::int64_t nowMs_;
    std::int64_t deadlineMs_ = NONE;
    std::vector<WaitDescriptor> descriptors_;
};

}  // namespace platform::runtime
