// Time as the app sees it, in milliseconds since an arbitrary start. Every
// timer, tween and delayed call reads the injected clock, so tests step time
// exactly with ManualClock.
#pragma once

#include <cstdint>

namespace platform::runtime {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;
};

// The process's monotonic clock.
class SystemClock final : public Clock {
public:
    std::int64_t nowMs() const override;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startMs = 0) : now_(startMs) {}
    std::int64_t nowMs() const override { return now_; }
    void advance(std::int64_t ms) { now_ += ms; }
    void set(std::int64_t ms) { now_ = ms; }

private:
    std::int64_t now_;
};

}  // namespace platform::runtime
