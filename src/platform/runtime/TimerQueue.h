// The runtime's timers in milliseconds on the loop's clock: a queue of calls
// by deadline that the main loop runs when they fall due. Timer objects and
// one-shot callLater both sit on it. It is apart from the tween engine's
// delayed calls: killing those leaves these alone.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/bind/Subscription.h"
#include "platform/runtime/Clock.h"

namespace platform::runtime {

class TimerQueue {
public:
    using Ticket = std::uint64_t;
    using ErrorReporter = std::function<void(std::exception_ptr)>;

    explicit TimerQueue(const Clock& clock);
    ~TimerQueue();
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // Calls once after delayMs (at least 1 ms); resetting the handle cancels.
    [[nodiscard]] bind::Subscription callLater(std::int64_t delayMs, std::function<void()> call);

    // Runs every call due at nowMs in deadline order, those that fall due
    // while it runs included (a repeating timer behind by several ticks
    // catches up). A call scheduled by a call for the same instant waits for
    // the next run: deadlines are at least 1 ms ahead.
    void runDue(std::int64_t nowMs);
    std::optional<std::int64_t> nextDeadline() const;
    std::size_t pendingCount() const;

    void setErrorReporter(ErrorReporter reporter);

    // The shared part that Timers keep a weak hold on, so a Timer may
    // outlive its queue.
    struct Core {
        const Clock* clock;
        std::map<std::pair<std::int64_t, Ticket>, std::function<void()>> byDeadline;
        std::unordered_map<Ticket, std::int64_t> deadlineOf;
        Ticket nextTicket = 1;
        ErrorReporter reporter;

        Ticket schedule(std::int64_t deadlineMs, std::function<void()> call);
        void cancel(Ticket ticket);
        void report(std::exception_ptr error) const;
    };
    const std::shared_ptr<Core>& core() const { return core_; }

private:
    std::shared_ptr<Core> core_;
};

}  // namespace platform::runtime
