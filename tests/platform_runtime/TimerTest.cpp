/*
 * Tests TimerQueue and the Timer that schedules itself on it, with a manual clock so that every
 * tick has an exact time. Moving the clock fires nothing: callbacks run only inside runDue(),
 * which tests call directly or through a helper that goes from deadline to deadline. One large
 * jump followed by a single runDue() stands for a loop that fell behind. Several cases change the
 * queue or the timer from inside a running callback, where the order of steps matters most.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Timer.h"
#include "platform/runtime/TimerQueue.h"

using namespace platform::runtime;

namespace {

// Runs the queue the way the loop does: jumps the clock from deadline to
// deadline up to `until`.
void runUntil(ManualClock& clock, TimerQueue& queue, std::int64_t until) {
    // Ends when nothing is pending or the next deadline lies beyond the limit; a deadline equal to
    // the limit still runs.
    while (auto next = queue.nextDeadline()) {
        if (*next > until) {
            break;
        }
        // A deadline may already have passed, and the clock must not be set back to it.
        clock.set(std::max(clock.nowMs(), *next));
        queue.runDue(clock.nowMs());
    }
    // Also moves the clock over the stretch where nothing was due, so that later delays count from
    // the limit.
    clock.set(until);
}

}  // namespace

TEST(Timer, TicksAtExactTimesAndCompletesAfterItsRepeatCount) {
    ManualClock clock(500);
    TimerQueue queue(clock);
    Timer timer(queue, 1000, 3);
    std::vector<std::int64_t> ticks;
    std::vector<std::int64_t> completions;
    timer.onTimer([&] { ticks.push_back(clock.nowMs()); });
    timer.onComplete([&] { completions.push_back(clock.nowMs()); });
    timer.start();
    runUntil(clock, queue, 10000);
    // Started at 500 with a delay of 1000. The completion comes at the same time as the third
    // tick, not one delay later.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1500, 2500, 3500}));
    EXPECT_EQ(completions, (std::vector<std::int64_t>{3500}));
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.currentCount(), 3);
}

TEST(Timer, RepeatCountZeroRunsForEver) {
    ManualClock clock;
    TimerQueue queue(clock);
    Timer timer(queue, 100);
    int ticks = 0;
    timer.onTimer([&] { ++ticks; });
    timer.start();
    runUntil(clock, queue, 100000);
    EXPECT_EQ(ticks, 1000);
    EXPECT_TRUE(timer.running());
}

TEST(Timer, StopKeepsTheCountAndResetClearsIt) {
    ManualClock clock;
    TimerQueue queue(clock);
    Timer timer(queue, 100, 5);
    timer.start();
    runUntil(clock, queue, 250);
    timer.stop();
    runUntil(clock, queue, 1000);
    // Ticks came at 100 and 200; the one due at 300 was cancelled by the stop at 250.
    EXPECT_EQ(timer.currentCount(), 2);
    timer.start();
    runUntil(clock, queue, 1100);
    EXPECT_EQ(timer.currentCount(), 3) << "a restart waits a full delay from now";
    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(Timer, LoopThatFellBehindGetsEveryMissedTick) {
    ManualClock clock;
    TimerQueue queue(clock);
    Timer timer(queue, 1000, 60);
    std::vector<std::int64_t> ticks;
    timer.onTimer([&] { ticks.push_back(clock.nowMs()); });
    timer.start();
    clock.advance(5500);
    // One run delivers the ticks of 1000 to 5000, and the callback sees the clock at 5500 for all
    // five.
    queue.runDue(clock.nowMs());
    EXPECT_EQ(ticks.size(), 5u);
    // Brings the clock to 6000. Had the late run moved the schedule, the next tick would wait
    // until 6500.
    clock.advance(500);
    queue.runDue(clock.nowMs());
    EXPECT_EQ(ticks.size(), 6u) << "ticks stay on the 1000 ms grid";
}

TEST(Timer, StoppingFromTheTickCallbackSkipsTheCompletion) {
    ManualClock clock;
    TimerQueue queue(clock);
    Timer timer(queue, 1000, 1);
    bool completed = false;
    // This tick is the last of a repeat count of one, so the completion would follow directly. The
    // timer has to check after the callback whether it was stopped.
    timer.onTimer([&] { timer.reset(); });
    timer.onComplete([&] { completed = true; });
    timer.start();
    runUntil(clock, queue, 5000);
    EXPECT_FALSE(completed);
}

TEST(Timer, MayBeDestroyedFromItsOwnCallback) {
    ManualClock clock;
    TimerQueue queue(clock);
    auto timer = std::make_unique<Timer>(queue, 1000);
    int ticks = 0;
    timer->onTimer([&] {
        ++ticks;
        // Destroys the timer while its own tick is on the call stack, so the tick code must not
        // touch the timer's members after the callback returns.
        timer.reset();
    });
    timer->start();
    runUntil(clock, queue, 5000);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(Timer, ChangingTheDelayOfARunningTimerRestartsTheInterval) {
    ManualClock clock;
    TimerQueue queue(clock);
    Timer timer(queue, 1000);
    std::vector<std::int64_t> ticks;
    timer.onTimer([&] { ticks.push_back(clock.nowMs()); });
    timer.start();
    runUntil(clock, queue, 1200);
    timer.setDelay(300);
    runUntil(clock, queue, 1900);
    // At 1200 the new delay starts afresh, giving 1500 and 1800. Counting from the last tick would
    // have given 1300, and the old deadline was 2000.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 1500, 1800}));
}

TEST(Timer, CompletedTimerStartedAgainCountsFromZero) {
    ManualClock clock;
    TimerQueue queue(clock);
    Timer timer(queue, 100, 2);
    int completions = 0;
    timer.onComplete([&] { ++completions; });
    timer.start();
    runUntil(clock, queue, 1000);
    timer.start();
    runUntil(clock, queue, 2000);
    // The second start must begin at zero, or the finished count of two would leave no ticks for a
    // second completion.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(timer.currentCount(), 2);
}

TEST(Timer, OutlivingItsQueueIsHarmless) {
    ManualClock clock;
    auto queue = std::make_unique<TimerQueue>(clock);
    Timer timer(*queue, 100);
    timer.start();
    // The timer refers to a queue that is now gone. Both stop() and start() must notice this, and
    // start() leaves the timer not running.
    queue.reset();
    timer.stop();
    timer.start();
    EXPECT_FALSE(timer.running());
}

TEST(TimerQueue, CallLaterRunsOnceAndItsHandleCancels) {
    ManualClock clock;
    TimerQueue queue(clock);
    std::vector<int> calls;
    auto first = queue.callLater(1500, [&] { calls.push_back(1); });
    auto second = queue.callLater(1500, [&] { calls.push_back(2); });
    second.reset();
    // One millisecond before the deadline nothing may have run.
    runUntil(clock, queue, 1499);
    EXPECT_TRUE(calls.empty());
    runUntil(clock, queue, 10000);
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(TimerQueue, CallsAtTheSameTimeRunInTheOrderTheyWereMade) {
    ManualClock clock;
    TimerQueue queue(clock);
    std::vector<int> calls;
    std::vector<platform::bind::Subscription> handles;
    for (int i = 0; i < 5; ++i) {
        // The index is copied because each call runs after the loop has moved on; the handles are
        // kept because dropping one cancels its call.
        handles.push_back(queue.callLater(100, [&, i] { calls.push_back(i); }));
    }
    runUntil(clock, queue, 100);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(TimerQueue, ZeroDelayScheduledFromACallWaitsForTheNextRun) {
    ManualClock clock;
    TimerQueue queue(clock);
    int calls = 0;
    std::vector<platform::bind::Subscription> handles;
    // Held in a named function so that it can schedule itself again; it is captured by reference
    // and must outlive the queued calls.
    std::function<void()> again = [&] {
        ++calls;
        handles.push_back(queue.callLater(0, again));
    };
    handles.push_back(queue.callLater(0, again));
    clock.advance(1);
    // The call made during this run is due at 1, which is already now, yet it must be left for the
    // next runDue().
    queue.runDue(clock.nowMs());
    EXPECT_EQ(calls, 1) << "a call rescheduling itself at once must not spin the queue";
}

TEST(TimerQueue, ThrowingCallIsReportedAndTheOthersStillRun) {
    ManualClock clock;
    TimerQueue queue(clock);
    std::vector<std::string> reported;
    // The exception arrives as a pointer and has to be thrown again to read its message.
    queue.setErrorReporter([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            reported.push_back(ex.what());
        }
    });
    bool secondRan = false;
    auto a = queue.callLater(10, [] { throw std::runtime_error("timer failed"); });
    auto b = queue.callLater(10, [&] { secondRan = true; });
    clock.advance(10);
    queue.runDue(clock.nowMs());
    EXPECT_EQ(reported, (std::vector<std::string>{"timer failed"}));
    // Both calls are due in the same run, so the first one's exception must not end the pass over
    // the queue.
    EXPECT_TRUE(secondRan);
}
