/*
 * Counts ticks by keeping at most one call scheduled in the timer queue and scheduling the next
 * one from each tick. The scheduled call holds the state weakly, and the state holds the queue
 * weakly, so either side may go first. Stopping cancels the ticket, and the generation number
 * tells a tick whether its callback changed the timer.
 */
#include "platform/runtime/Timer.h"

#include <algorithm>
#include <utility>

namespace platform::runtime {

struct Timer::State {
    std::weak_ptr<TimerQueue::Core> queue;
    std::int64_t delay = 1;
    int repeatCount = 0;
    int count = 0;
    bool running = false;
    TimerQueue::Ticket ticket = 0;
    std::int64_t deadline = 0;
    // Changes on every start, stop and reset, so a tick can tell whether its
    // own callback restarted or stopped the timer.
    std::uint64_t generation = 0;
    std::function<void()> onTimer;
    std::function<void()> onComplete;
};

namespace {

void fire(const std::weak_ptr<Timer::State>& weak);

void arm(const std::shared_ptr<Timer::State>& state, std::int64_t deadline) {
    auto queue = state->queue.lock();
    // Without a queue nothing could ever tick, so the timer must not go on reporting that it runs.
    if (!queue) {
        state->running = false;
        return;
    }
    state->deadline = deadline;
    std::weak_ptr<Timer::State> weak = state;
    state->ticket = queue->schedule(deadline, [weak] { fire(weak); });
}

void disarm(Timer::State& state) {
    // Tickets begin at 1, so 0 means that nothing is scheduled.
    if (state.ticket == 0) {
        return;
    }
    if (auto queue = state.queue.lock()) {
        queue->cancel(state.ticket);
    }
    state.ticket = 0;
}

void fire(const std::weak_ptr<Timer::State>& weak) {
    // Held for the whole tick: the callbacks may destroy the Timer.
    std::shared_ptr<Timer::State> state = weak.lock();
    if (!state || !state->running) {
        return;
    }
    state->ticket = 0;
    ++state->count;
    const bool last = state->repeatCount > 0 && state->count >= state->repeatCount;
    if (last) {
        state->running = false;
    } else {
        // Armed before the callback runs, so a stop inside it finds a ticket to cancel. Counting
        // from the old deadline keeps the grid: with delay 10 and deadline 100, a run at 135 ticks
        // for 100, 110, 120 and 130, then waits for 140.
        arm(state, state->deadline + state->delay);
    }
    const std::uint64_t generation = state->generation;
    // A copy, because the callback may replace itself through onTimer while it runs.
    std::function<void()> onTimer = state->onTimer;
    auto queue = state->queue.lock();
    if (onTimer) {
        try {
            onTimer();
        } catch (...) {
            if (queue) {
                queue->report(std::current_exception());
            }
        }
    }
    // A start or reset inside the last tick changes the generation, and the run then no longer
    // counts as complete.
    if (last && state->generation == generation) {
        std::function<void()> onComplete = state->onComplete;
        if (onComplete) {
            onComplete();
        }
    }
}

}  // namespace

Timer::Timer(TimerQueue& queue, std::int64_t delayMs, int repeatCount)
    : state_(std::make_shared<State>()) {
    state_->queue = queue.core();
    state_->delay = std::max<std::int64_t>(1, delayMs);
    state_->repeatCount = std::max(0, repeatCount);
}

Timer::~Timer() {
    disarm(*state_);
    state_->running = false;
}

void Timer::start() {
    if (state_->running) {
        return;
    }
    auto queue = state_->queue.lock();
    if (!queue) {
        return;
    }
    if (state_->repeatCount > 0 && state_->count >= state_->repeatCount) {
        state_->count = 0;
    }
    state_->running = true;
    ++state_->generation;
    arm(state_, queue->clock->nowMs() + state_->delay);
}

void Timer::stop() {
    disarm(*state_);
    state_->running = false;
    ++state_->generation;
}

void Timer::reset() {
    stop();
    state_->count = 0;
}

bool Timer::running() const {
    return state_->running;
}

int Timer::currentCount() const {
    return state_->count;
}

int Timer::repeatCount() const {
    return state_->repeatCount;
}

void Timer::setRepeatCount(int repeatCount) {
    // Lowering it below the present count makes the next tick the last: at count 5 with a new
    // limit of 3, tick 6 completes.
    state_->repeatCount = std::max(0, repeatCount);
}

std::int64_t Timer::delay() const {
    return state_->delay;
}

void Timer::setDelay(std::int64_t delayMs) {
    state_->delay = std::max<std::int64_t>(1, delayMs);
    if (state_->running) {
        stop();
        start();
    }
}

void Timer::onTimer(std::function<void()> callback) {
    state_->onTimer = std::move(callback);
}

void Timer::onComplete(std::function<void()> callback) {
    state_->onComplete = std::move(callback);
}

}  // namespace platform::runtime
