/*
 * Runs MainLoop through whole spells of time and checks when it wakes, when it draws a frame and
 * in what order callbacks run. Most cases use a fixture where the clock starts at 1000 ms and a
 * wait moves it straight to the next deadline, so long runs take no real time and an expected time
 * is 1000 plus the delays. Upper limits on turns, waits and frames catch a loop that spins, while
 * lower limits catch one that sleeps through work. Two cases use the system clock and block in
 * run() until a pipe or another thread ends it. Registrations live as long as their handles, so
 * tests keep these in locals.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/debug/Log.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/ManualClockWait.h"
#include "platform/runtime/RuntimeEvent.h"
#include "platform/runtime/SleepWait.h"
#include "platform/runtime/Timer.h"
#include "platform/tween/Tweenable.h"

using namespace platform::runtime;
using platform::mvc::Event;

namespace {

// Tween target with the single property "x". Any other name returns false and leaves both the
// value and the output argument untouched.
class Box : public platform::tween::Tweenable {
public:
    bool tweenGet(std::string_view name, double& out) const override {
        if (name != "x") {
            return false;
        }
        out = x;
        return true;
    }
    bool tweenSet(std::string_view name, double value) override {
        if (name != "x") {
            return false;
        }
        x = value;
        return true;
    }
    double x = 0;
};

// A loop on a manual clock whose waits jump the clock to the deadline.
struct LoopFixture : ::testing::Test {
    LoopFixture() {
        auto manualWait = std::make_unique<ManualClockWait>(clock);
        // The raw pointer has to be taken before the move, because manualWait is null once the
        // loop owns the object.
        wait = manualWait.get();
        loop = std::make_unique<MainLoop>(clock, std::move(manualWait));
    }

    // Declared before the loop because members are destroyed in reverse order: the loop and its
    // wait refer to this clock and must go first.
    ManualClock clock{1000};
    // Not owned; the loop holds the object, so this may be used only while the loop lives.
    ManualClockWait* wait;
    std::unique_ptr<MainLoop> loop;
};

}  // namespace

TEST_F(LoopFixture, IdleLoopWaitsInsteadOfSpinning) {
    std::vector<double> frames;
    auto listener = loop->addFrameListener([&](double dt) { frames.push_back(dt); });
    loop->runFor(5000);
    // The run must end exactly on time even with nothing due: 1000 + 5000 = 6000.
    EXPECT_EQ(clock.nowMs(), 6000);
    EXPECT_LE(loop->iterationCount(), 3u) << "5 s of nothing took many turns: the loop spins";
    EXPECT_LE(wait->waitCount(), 2u);
    EXPECT_TRUE(frames.empty()) << "no frame is drawn when nothing changed";
}

TEST_F(LoopFixture, IdleLoopWithARepeatingTimerWakesOnlyForItsTicks) {
    Timer timer(loop->timers(), 1000);
    int ticks = 0;
    timer.onTimer([&] { ++ticks; });
    timer.start();
    loop->runFor(5000);
    // Ticks fall at 2000, 3000, 4000, 5000 and 6000, so the fifth lands on the very end of the run
    // and must still be delivered.
    EXPECT_EQ(ticks, 5);
    EXPECT_LE(loop->iterationCount(), 7u);
    EXPECT_EQ(loop->frameCount(), 0u);
}

TEST_F(LoopFixture, PollSourceIsPolledAtItsIntervalWhileIdle) {
    int polls = 0;
    auto source = loop->addPollSource([&] { ++polls; }, 20);
    loop->runFor(5000);
    // 5000 / 20 gives 250 polls; the upper limit leaves room for the extra turns at the start and
    // end of the run.
    EXPECT_GE(polls, 250);
    EXPECT_LE(polls, 252);
    EXPECT_EQ(loop->frameCount(), 0u);
    // Dropping the handle removes the source and its 20 ms interval with it, so the second run
    // must be as quiet as a loop with no source.
    source.reset();
    const int before = polls;
    const auto turns = loop->iterationCount();
    loop->runFor(5000);
    EXPECT_EQ(polls, before);
    EXPECT_LE(loop->iterationCount() - turns, 3u);
}

TEST_F(LoopFixture, SourceWithAnInterestWakesTheLoopOnlyWhenItsDeadlineSaysSo) {
    int polls = 0;
    // An absolute clock time, 2000 ms after the start of the run. Once it has passed, the source
    // asks for no further wake-up.
    std::int64_t dueAt = 3000;
    auto source = loop->addPollSource([&] { ++polls; },
                                      [&](WaitInterest& interest) {
                                          // wakeWithin takes a time relative to now, so a due time
                                          // that has already passed is left out rather than passed
                                          // on as zero or a negative number.
                                          if (dueAt > interest.nowMs()) {
                                              interest.wakeWithin(dueAt - interest.nowMs());
                                          }
                                      });
    loop->runFor(5000);
    EXPECT_LE(polls, 4) << "a source with nothing due must not be polled on an interval";
    EXPECT_EQ(loop->frameCount(), 0u);
    // Zero lies in the past, so the source never asks to be woken during the next minute.
    dueAt = 0;
    const int before = polls;
    loop->runFor(60000);
    EXPECT_LE(polls - before, 3) << "an idle source kept waking the loop";
}

TEST(MainLoop, ReadySocketOfASourceEndsAWaitForEver) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    SystemClock clock;
    MainLoop loop(clock);
    int turns = 0;
    bool read = false;
    // The first turn makes the pipe readable and the loop then sleeps with
    // nothing due: only a wait that watches the descriptor ever returns.
    auto source = loop.addPollSource(
        [&] {
            // The assertion returns from this callback only, not from the test body.
            if (++turns == 1) {
                ASSERT_EQ(::write(fds[1], "x", 1), 1);
                return;
            }
            char byte = 0;
            read = ::read(fds[0], &byte, 1) == 1;
            loop.quit();
        },
        [&](WaitInterest& interest) { interest.watch(fds[0], true, false); });
    // If the descriptor were not watched, this call would hang rather than fail an expectation.
    loop.run();
    EXPECT_TRUE(read);
    EXPECT_EQ(turns, 2);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST_F(LoopFixture, TimersFireAtTheirExactTimes) {
    std::vector<std::int64_t> fired;
    Timer timer(loop->timers(), 1500, 2);
    timer.onTimer([&] { fired.push_back(clock.nowMs()); });
    timer.start();
    auto once = loop->timers().callLater(1100, [&] { fired.push_back(clock.nowMs()); });
    loop->runFor(10000);
    // The timer started at 1000 fires at 2500 and 4000, and the single call at 1000 + 1100 = 2100
    // comes in before both.
    EXPECT_EQ(fired, (std::vector<std::int64_t>{2100, 2500, 4000}));
}

TEST_F(LoopFixture, RequestedFrameRunsOnceThenTheLoopIdles) {
    int frames = 0;
    auto listener = loop->addFrameListener([&](double) { ++frames; });
    loop->requestFrame();
    loop->runFor(5000);
    // A request is used up by the frame it causes; the rest of the five seconds must draw nothing.
    EXPECT_EQ(frames, 1);
    loop->requestFrame();
    loop->requestFrame();
    loop->step();
    EXPECT_EQ(frames, 2) << "requests between two frames make one frame";
}

TEST_F(LoopFixture, RunningTweenKeepsFramesComingAtSixtyASecondUntilItEnds) {
    Box box;
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::Linear;
    loop->tweens().to(box, 1.0, {{"x", 100}}, vars);
    loop->runFor(5000);
    // One second of tween at 60 frames a second is about 60 frames. Had frames kept coming for the
    // whole run, there would be about 300.
    EXPECT_GE(loop->frameCount(), 60u);
    EXPECT_LE(loop->frameCount(), 62u);
    EXPECT_DOUBLE_EQ(box.x, 100);
    EXPECT_LE(loop->iterationCount(), 70u);
}

TEST_F(LoopFixture, TweenWaitingOutALongDelaySleepsUntilItStarts) {
    Box box;
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::Linear;
    vars.delay = 600;
    loop->tweens().to(box, 1.0, {{"x", 100}}, vars);
    // Stops one second short of the 600 second delay, so the tween is pending but needs no frame
    // yet.
    loop->runFor(599000);
    EXPECT_EQ(loop->frameCount(), 0u);
    EXPECT_LE(loop->iterationCount(), 3u);
    // Covers the last second of delay, the one second tween and three idle seconds, which is why
    // the frame limits match those of a tween without delay.
    loop->runFor(5000);
    EXPECT_DOUBLE_EQ(box.x, 100);
    EXPECT_GE(loop->frameCount(), 60u);
    EXPECT_LE(loop->frameCount(), 62u);
}

TEST_F(LoopFixture, FrameRateIsConfigurable) {
    loop->setFramesPerSecond(30);
    int frames = 0;
    auto keepDrawing = loop->addFrameListener([&](double) {
        ++frames;
        // Asking again from inside the frame keeps the loop drawing, so the count shows the
        // configured rate and not the number of requests made outside.
        loop->requestFrame();
    });
    loop->requestFrame();
    loop->runFor(1000);
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
}

TEST_F(LoopFixture, FrameDtIsTheFrameTimeAndOneFrameAfterAnIdleSpell) {
    std::vector<double> dts;
    auto listener = loop->addFrameListener([&](double dt) {
        dts.push_back(dt);
        // The first four frames follow one another. The fifth comes from the request after the
        // first run, when the loop has been idle for most of a second.
        if (dts.size() < 4) {
            loop->requestFrame();
        }
    });
    loop->requestFrame();
    loop->runFor(1000);
    loop->requestFrame();
    loop->runFor(100);
    ASSERT_EQ(dts.size(), 5u);
    for (double dt : dts) {
        // The clock counts whole milliseconds, so a frame of 16 or 17 ms has to pass against 16.67
        // ms. An idle spell counted into the fifth frame would be far outside the tolerance.
        EXPECT_NEAR(dt, 1.0 / 60, 0.0011);
    }
}

TEST_F(LoopFixture, TweenStartedAfterAnIdleSpellStartsFromNow) {
    loop->runFor(5000);
    Box box;
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::Linear;
    loop->tweens().to(box, 1.0, {{"x", 100}}, vars);
    loop->step();
    // One frame moves a linear tween by about 100 / 60 = 1.67. Counting the five idle seconds
    // would finish it at once.
    EXPECT_LT(box.x, 5) << "the first frame moved the tween by the idle time";
}

TEST_F(LoopFixture, DelayedCallInSecondsWakesTheLoopWithoutFrames) {
    std::int64_t firedAt = 0;
    // Moves the clock to 1300 first, so the delay is shown to count from the moment of the call
    // and not from the start of the loop.
    loop->runFor(300);
    loop->tweens().delayedCall(2.5, [&] { firedAt = clock.nowMs(); });
    loop->runFor(5000);
    EXPECT_EQ(firedAt, 1300 + 2500);
    EXPECT_EQ(loop->frameCount(), 0u);
    EXPECT_LE(loop->iterationCount(), 6u);
}

TEST_F(LoopFixture, DelayedCallInSecondsKeepsTimeWhileSingleFramesComeAndGo) {
    // A clock on screen redraws once a second: between its frames the
    // engine's time follows the clock, and a frame must not count that
    // stretch a second time.
    Timer redraw(loop->timers(), 1000);
    redraw.onTimer([&] { loop->requestFrame(); });
    redraw.start();
    std::int64_t firedAt = 0;
    loop->tweens().delayedCall(30.0, [&] { firedAt = clock.nowMs(); });
    loop->runFor(31'000);
    EXPECT_GE(loop->frameCount(), 29u);
    // Counting some 30 frames of 1/60 s twice would bring the call about half a second early,
    // which this lower limit catches. The upper one allows 20 ms of lateness.
    EXPECT_GE(firedAt, 1000 + 30'000);
    EXPECT_LE(firedAt, 1000 + 30'000 + 20);
}

TEST_F(LoopFixture, DelayedCallOfZeroSecondsRunsOnTheNextTurn) {
    int calls = 0;
    loop->runFor(100);
    loop->tweens().delayedCall(0, [&] { ++calls; });
    // Taken after the call is queued, so only the turns of the next run count. The call must not
    // keep the loop awake once it has run.
    const auto turns = loop->iterationCount();
    loop->runFor(1000);
    EXPECT_EQ(calls, 1);
    EXPECT_LE(loop->iterationCount() - turns, 3u);
}

TEST_F(LoopFixture, DelayedCallInFramesFiresOnItsFrame) {
    std::uint64_t firedOn = 0;
    // Nothing requests a frame here: the pending call itself has to keep frames coming. The frame
    // being drawn is already included in frameCount() when the callback reads it.
    loop->tweens().delayedCallFrames(37, [&] { firedOn = loop->frameCount(); });
    loop->runFor(5000);
    EXPECT_EQ(firedOn, 37u);
}

TEST_F(LoopFixture, KillingDelayedCallsLeavesRuntimeTimersAlone) {
    int ticks = 0;
    Timer timer(loop->timers(), 100);
    timer.onTimer([&] { ++ticks; });
    timer.start();
    bool delayedRan = false;
    loop->tweens().delayedCall(0.05, [&] { delayedRan = true; });
    // The delayed call is due after 50 ms, before the first timer tick, so it would surely run if
    // either kill missed it. The ten ticks show that the timer queue is not touched.
    loop->tweens().killAllDelayedCalls();
    loop->tweens().killAll();
    loop->runFor(1000);
    EXPECT_EQ(ticks, 10);
    EXPECT_FALSE(delayedRan);
}

TEST_F(LoopFixture, FrameRunsEnterFrameThenTweensThenRender) {
    Box box;
    std::vector<std::string> order;
    auto enter = loop->addFrameListener([&](double) { order.push_back("enterFrame"); });
    // Registered before the event listener and the tween yet expected last, so the phase decides
    // the order and not the registration.
    auto render = loop->addFrameListener([&](double) { order.push_back("render"); },
                                         MainLoop::FramePhase::Render);
    auto event = loop->lifecycle().events().listen(RuntimeEvent::ENTER_FRAME, [&](Event& e) {
        ASSERT_NE(e.dataAs<double>(), nullptr);
        order.push_back("event");
    });
    platform::tween::TweenVars vars;
    vars.onUpdate = [&] { order.push_back("tween"); };
    // A tween of zero length still needs a frame and still reports one update, so a single step is
    // enough to see the whole order.
    loop->tweens().to(box, 0, {{"x", 1}}, vars);
    loop->step();
    EXPECT_EQ(order, (std::vector<std::string>{"enterFrame", "event", "tween", "render"}));
}

TEST_F(LoopFixture, ExceptionsFromEveryKindOfCallbackReachTheHandlerAndTheLoopGoesOn) {
    std::vector<std::string> errors;
    loop->setUncaughtErrorHandler([&](const UncaughtError& e) { errors.push_back(e.message); });
    int polls = 0;
    auto poll = loop->addPollSource([&] {
        if (++polls == 1) {
            throw std::runtime_error("poll");
        }
    });
    // Throws on every frame, so the single "frame" in the expected list also shows that just one
    // frame ran.
    auto frame = loop->addFrameListener([&](double) { throw std::runtime_error("frame"); });
    auto timer = loop->timers().callLater(10, [] { throw std::runtime_error("timer"); });
    loop->tweens().delayedCallFrames(1, [] { throw std::logic_error("tween"); });
    // Not a std::exception and so without a what() text; it reaches the handler under a fixed
    // message.
    auto oddThrow = loop->timers().callLater(20, [] { throw 42; });
    bool later = false;
    auto afterwards = loop->timers().callLater(500, [&] { later = true; });
    loop->requestFrame();
    loop->runFor(1000);
    // The first three come from the opening turn and its frame, the other two from the calls at 10
    // and 20 ms.
    EXPECT_EQ(errors,
              (std::vector<std::string>{"poll", "frame", "tween", "timer", "unknown exception"}));
    EXPECT_GT(polls, 1);
    EXPECT_TRUE(later);
}

TEST_F(LoopFixture, DefaultHandlerLogsTheUncaughtError) {
    platform::debug::LogCapture log;
    auto timer = loop->timers().callLater(10, [] { throw std::runtime_error("bad state"); });
    loop->runFor(100);
    EXPECT_TRUE(log.contains("Uncaught Error: bad state"));
}

TEST_F(LoopFixture, ThrowingHandlerDoesNotStopTheLoop) {
    platform::debug::LogCapture log;
    loop->setUncaughtErrorHandler([](const UncaughtError&) { throw std::runtime_error("worse"); });
    auto timer = loop->timers().callLater(10, [] { throw std::runtime_error("bad"); });
    bool later = false;
    auto afterwards = loop->timers().callLater(50, [&] { later = true; });
    loop->runFor(100);
    EXPECT_TRUE(later);
    // The first error must not get lost when the handler given to the loop throws in its turn.
    EXPECT_TRUE(log.contains("Uncaught Error: bad"));
}

TEST_F(LoopFixture, PollSourceMayRemoveItselfWhileItRuns) {
    int polls = 0;
    // Declared ahead of the registration because the callback captures it by reference and resets
    // it while it is itself being called.
    platform::bind::Subscription self;
    self = loop->addPollSource([&] {
        ++polls;
        self.reset();
    });
    loop->runFor(100);
    EXPECT_EQ(polls, 1);
}

TEST_F(LoopFixture, QuitFromACallbackEndsRunAndRaisesExitingOnce) {
    int exiting = 0;
    auto listener =
        loop->lifecycle().events().listen(RuntimeEvent::EXITING, [&](Event&) { ++exiting; });
    auto stop = loop->timers().callLater(3000, [&] { loop->quit(); });
    loop->run();
    EXPECT_EQ(clock.nowMs(), 4000);
    EXPECT_EQ(exiting, 1);
    EXPECT_TRUE(loop->lifecycle().hasExited());
}

TEST(MainLoop, QuitFromAnotherThreadEndsAWaitForEver) {
    SystemClock clock;
    MainLoop loop(clock);
    // The quit may arrive before run() starts or while it sleeps. It has to be remembered in the
    // one case and wake the loop in the other, as nothing else is due.
    std::thread other([&] { loop.quit(); });
    loop.run();
    other.join();
    EXPECT_TRUE(loop.lifecycle().hasExited());
}

TEST(Lifecycle, RaisesActivateDeactivateAndResizeOnRealChangesOnly) {
    Lifecycle lifecycle;
    std::vector<std::string> seen;
    auto record = [&](Event& e) { seen.push_back(e.type()); };
    auto a = lifecycle.events().listen(RuntimeEvent::ACTIVATE, record);
    auto d = lifecycle.events().listen(RuntimeEvent::DEACTIVATE, record);
    StageSize size;
    auto r = lifecycle.events().listen(RuntimeEvent::RESIZE, [&](Event& e) {
        seen.push_back(e.type());
        size = *e.dataAs<StageSize>();
    });
    // Raises nothing, because a new lifecycle already counts as active.
    lifecycle.activate();
    lifecycle.deactivate();
    lifecycle.deactivate();
    lifecycle.activate();
    lifecycle.resize(1024, 768);
    // The same size again is no change, so one "resize" is expected for two calls.
    lifecycle.resize(1024, 768);
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate", "resize"}));
    EXPECT_EQ(size, (StageSize{1024, 768}));
    EXPECT_EQ(lifecycle.orientation(), Orientation::Landscape);
    lifecycle.resize(768, 1024);
    EXPECT_EQ(lifecycle.orientation(), Orientation::Portrait);
}
