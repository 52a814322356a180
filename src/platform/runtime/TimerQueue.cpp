/*
 * Keeps calls ordered by deadline in a shared core and runs those that are due. Each call sits in
 * two maps, one ordered by deadline and ticket, one leading from the ticket to its deadline; both
 * must change together. Handles and timers reach the core weakly, so they may outlive the queue.
 */
#include "platform/runtime/TimerQueue.h"

#include <algorithm>

#include "platform/runtime/UncaughtError.h"

namespace platform::runtime {

TimerQueue::Ticket TimerQueue::Core::schedule(std::int64_t deadlineMs, std::function<void()> call) {
    Ticket ticket = nextTicket++;
    // Tickets only grow, so calls with the same deadline run in the order they were scheduled.
    byDeadline.emplace(std::make_pair(deadlineMs, ticket), std::move(call));
    deadlineOf.emplace(ticket, deadlineMs);
    return ticket;
}

void TimerQueue::Core::cancel(Ticket ticket) {
    auto found = deadlineOf.find(ticket);
    // A call that has run or was cancelled is no longer here, so cancelling it again does nothing.
    if (found == deadlineOf.end()) {
        return;
    }
    byDeadline.erase(std::make_pair(found->second, ticket));
    deadlineOf.erase(found);
}

void TimerQueue::Core::report(std::exception_ptr error) const {
    if (reporter) {
        reporter(error);
    } else {
        logUncaughtError(describeError(error));
    }
}

TimerQueue::TimerQueue(const Clock& clock) : core_(std::make_shared<Core>()) {
    core_->clock = &clock;
}

TimerQueue::~TimerQueue() {
    // Destroying the calls may run destructors that cancel timers; they find
    // the queue empty rather than half torn down.
    auto calls = std::move(core_->byDeadline);
    core_->byDeadline.clear();
    core_->deadlineOf.clear();
}

bind::Subscription TimerQueue::callLater(std::int64_t delayMs, std::function<void()> call) {
    const std::int64_t deadline = core_->clock->nowMs() + std::max<std::int64_t>(1, delayMs);
    Ticket ticket = core_->schedule(deadline, std::move(call));
    std::weak_ptr<Core> weak = core_;
    return bind::Subscription([weak, ticket] {
        if (auto core = weak.lock()) {
            core->cancel(ticket);
        }
    });
}

void TimerQueue::runDue(std::int64_t nowMs) {
    // The core stays alive even if a call destroys the queue's owner.
    std::shared_ptr<Core> core = core_;
    while (!core->byDeadline.empty() && core->byDeadline.begin()->first.first <= nowMs) {
        auto first = core->byDeadline.begin();
        // Taken out of both maps before it runs, so the call may schedule or cancel freely, its
        // own ticket included.
        std::function<void()> call = std::move(first->second);
        core->deadlineOf.erase(first->first.second);
        core->byDeadline.erase(first);
        try {
            call();
        } catch (...) {
            // A failing call is reported and the remaining due calls still run.
            core->report(std::current_exception());
        }
    }
}

std::optional<std::int64_t> TimerQueue::nextDeadline() const {
    if (core_->byDeadline.empty()) {
        return std::nullopt;
    }
    return core_->byDeadline.begin()->first.first;
}

std::size_t TimerQueue::pendingCount() const {
    return core_->byDeadline.size();
}

void TimerQueue::setErrorReporter(ErrorReporter reporter) {
    core_->reporter = std::move(reporter);
}

}  // namespace platform::runtime
