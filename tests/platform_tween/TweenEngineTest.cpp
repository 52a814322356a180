/*
 * Drives the tween engine by hand, without a real clock: a test schedules tweens or calls, moves
 * time on, then looks at the target values, the handles and the recorded callbacks. A step counts
 * one frame and moves running tweens, while advance lets time pass without a frame. Within a step,
 * due calls run before tweens move, and tweens move in the order they were made. Callbacks may
 * cancel, kill, destroy an owner or schedule more work in the middle of a step. With the linear
 * ease a value is start plus change times the elapsed fraction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/debug/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform_tween/FakeNode.h"

using namespace platform::tween;

namespace {

constexpr double FRAME = 1.0 / 60.0;

TweenVars linear() {
    TweenVars vars;
    vars.ease = Ease::Linear;
    return vars;
}

// Repeats equal steps, so the time covered is frames times dt: 120 frames at the default length
// are two seconds.
void stepFrames(TweenEngine& engine, int frames, double dt = FRAME) {
    for (int i = 0; i < frames; ++i) {
        engine.step(dt);
    }
}

}  // namespace

TEST(Tween, MovesFromThePresentValueToTheEndOverItsDuration) {
    TweenEngine engine;
    FakeNode node;
    node.set("x", 20);
    std::vector<std::string> calls;
    TweenVars vars = linear();
    vars.onStart = [&] { calls.push_back("start"); };
    vars.onUpdate = [&] { calls.push_back("update"); };
    vars.onComplete = [&] { calls.push_back("complete"); };
    Handle handle = engine.to(node, 1.0, {{"x", 120}}, vars);

    // A quarter of the way from 20 to 120 is 45.
    engine.step(0.25);
    EXPECT_DOUBLE_EQ(node["x"], 45);
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["x"], 95);
    EXPECT_TRUE(handle.isActive());
    // Reaches 1.25 s, past the end, so the value must be held at 120 instead of going on to 145.
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["x"], 120) << "the end value is exact, not overshot by the last step";
    EXPECT_FALSE(handle.isActive());
    // The last step still runs an update, and the completion comes after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "update", "complete"}));
    engine.step(0.5);
    EXPECT_EQ(calls.size(), 5u) << "a finished tween runs no more callbacks";
}

TEST(Tween, DefaultEaseIsQuadOut) {
    TweenEngine engine;
    FakeNode node;
    engine.to(node, 1.0, {{"x", 100}});
    // Half the time gives 1 - 0.5 * 0.5 = 0.75 of the way, where a linear tween would be at 50.
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["x"], 75);
}

TEST(Tween, DelayedTweenReadsItsStartValuesWhenItStarts) {
    TweenEngine engine;
    FakeNode node;
    bool started = false;
    TweenVars vars = linear();
    vars.delay = 0.5;
    vars.onStart = [&] { started = true; };
    engine.to(node, 1.0, {{"x", 100}}, vars);

    engine.step(0.25);
    EXPECT_FALSE(started);
    EXPECT_EQ(node.writes, 0) << "nothing is written during the delay";
    // Changed while the tween is waiting. A start value read at creation would be 0 and would make
    // x jump back.
    node.set("x", 60);
    // Uses up the delay exactly, so the tween starts with no progress and x stays at 60.
    engine.step(0.25);
    EXPECT_TRUE(started);
    EXPECT_DOUBLE_EQ(node["x"], 60);
    // Halfway from 60 to 100.
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["x"], 80);
}

TEST(Tween, FromValuesApplyAtOnceAndTheTweenEndsAtThePresentValue) {
    TweenEngine engine;
    FakeNode node;
    node.set("alpha", 0.8);
    // The present value, 0.8, is remembered as the end before the start value is written to the
    // node.
    engine.from(node, 1.0, {{"alpha", 0}}, linear());
    EXPECT_DOUBLE_EQ(node["alpha"], 0) << "no flash of the end value before the first step";
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["alpha"], 0.4);
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["alpha"], 0.8);
}

TEST(Tween, FromToUsesBothGivenValues) {
    TweenEngine engine;
    FakeNode node;
    // Neither the start nor the end, so a tween that read the node would give itself away.
    node.set("x", 500);
    engine.fromTo(node, 1.0, {{"x", 10}}, {{"x", 30}}, linear());
    EXPECT_DOUBLE_EQ(node["x"], 10);
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["x"], 20);
}

TEST(Tween, ZeroDurationTweenCompletesOnTheNextStep) {
    TweenEngine engine;
    FakeNode node;
    int completed = 0;
    TweenVars vars;
    vars.onComplete = [&] { ++completed; };
    // Even with no duration the tween does nothing inside this call; the value and the completion
    // wait for a step.
    engine.to(node, 0, {{"x", 7}}, vars);
    EXPECT_DOUBLE_EQ(node["x"], 0);
    engine.step(FRAME);
    EXPECT_DOUBLE_EQ(node["x"], 7);
    EXPECT_EQ(completed, 1);
}

TEST(Tween, RepeatAndYoyo) {
    struct Case {
        const char* name;
        // Counts the extra runs, so 1 means two runs in total.
        int repeat;
        bool yoyo;
        double repeatDelay;
        std::vector<std::pair<double, double>> timeAndX;  // after the step reaching time
        double endsAt;
    };
    // The times are absolute. With yoyo the second run goes backwards, so 1.25 s gives 75. With a
    // repeat delay of 0.5 the value rests at 100 until 1.5 s, and 1.75 s is a quarter into the
    // second run.
    const Case cases[] = {
        {"repeat once", 1, false, 0, {{0.5, 50}, {1.5, 50}}, 100},
        {"yoyo once", 1, true, 0, {{0.5, 50}, {1.25, 75}, {1.75, 25}}, 0},
        {"yoyo twice", 2, true, 0, {{1.5, 50}, {2.5, 50}}, 100},
        {"repeat delay holds the end", 1, false, 0.5, {{1.25, 100}, {1.75, 25}}, 100},
    };
    for (const Case& c : cases) {
        TweenEngine engine;
        FakeNode node;
        int completed = 0;
        TweenVars vars = linear();
        vars.repeat = c.repeat;
        vars.yoyo = c.yoyo;
        vars.repeatDelay = c.repeatDelay;
        vars.onComplete = [&] { ++completed; };
        engine.to(node, 1.0, {{"x", 100}}, vars);
        double now = 0;
        for (auto [time, x] : c.timeAndX) {
            // Steps by the difference, because the table gives times since the start.
            engine.step(time - now);
            now = time;
            EXPECT_NEAR(node["x"], x, 1e-9) << c.name << " at " << time;
            EXPECT_EQ(completed, 0) << c.name << " completed early at " << time;
        }
        // The longest case lasts 3 s, so this passes the end of all of them, and the completion
        // must still run just once.
        engine.step(10);
        EXPECT_NEAR(node["x"], c.endsAt, 1e-9) << c.name << " end value";
        EXPECT_EQ(completed, 1) << c.name;
    }
}

TEST(Tween, RepeatForeverRunsUntilKilled) {
    TweenEngine engine;
    FakeNode node;
    TweenVars vars = linear();
    vars.repeat = REPEAT_FOREVER;
    vars.yoyo = true;
    Handle handle = engine.to(node, 1.0, {{"x", 100}}, vars);
    // A hundred whole runs and a quarter. Run 100, counted from 0, is even and goes forwards, so x
    // is 25.
    engine.step(100.25);
    EXPECT_TRUE(handle.isActive());
    EXPECT_NEAR(node["x"], 25, 1e-9);
    // Now a quarter into run 101, which goes backwards from 100 to 75.
    engine.step(1.0);
    EXPECT_NEAR(node["x"], 75, 1e-9) << "odd runs go backwards";
    handle.cancel();
    EXPECT_FALSE(handle.isActive());
    EXPECT_FALSE(engine.needsFrames());
}

TEST(Tween, StartingATweenOfAPropertyTakesItFromTheRunningTween) {
    TweenEngine engine;
    FakeNode node;
    int firstCompleted = 0;
    TweenVars first = linear();
    first.onComplete = [&] { ++firstCompleted; };
    Handle a = engine.to(node, 1.0, {{"x", 100}, {"y", 100}}, first);
    engine.step(0.5);
    // Takes over x at 50 with 150 to go, so half a second later x is 50 - 75 = -25.
    Handle b = engine.to(node, 1.0, {{"x", -100}}, linear());
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["y"], 100) << "the first tween keeps y";
    EXPECT_NEAR(node["x"], -25, 1e-9) << "x follows the second tween from 50";
    // Losing one property does not stop the first tween from completing, as it still had y to
    // finish.
    EXPECT_EQ(firstCompleted, 1);
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["x"], -100);
}

TEST(Tween, TweenWhoseEveryPropertyIsTakenEndsWithoutCompleting) {
    TweenEngine engine;
    FakeNode node;
    bool completed = false;
    TweenVars vars = linear();
    vars.onComplete = [&] { completed = true; };
    Handle a = engine.to(node, 1.0, {{"x", 100}}, vars);
    engine.step(0.5);
    Handle b = engine.to(node, 1.0, {{"x", 0}}, linear());
    // The new tween takes x when it starts, in this step, which leaves the old one with nothing to
    // move.
    engine.step(FRAME);
    EXPECT_FALSE(a.isActive());
    EXPECT_TRUE(b.isActive());
    engine.step(5);
    // Losing its last property ends a tween like a cancel, so code waiting for its completion is
    // not called.
    EXPECT_FALSE(completed);
}

TEST(Tween, OverwriteHappensWhenTheNewTweenStartsNotWhenItIsMade) {
    TweenEngine engine;
    FakeNode node;
    Handle a = engine.to(node, 1.0, {{"x", 100}}, linear());
    TweenVars later = linear();
    later.delay = 1.0;
    Handle b = engine.to(node, 1.0, {{"x", 0}}, later);
    // The first tween ends and the second starts at the same moment. The second must read 100 as
    // its start, which puts it at 50 half a second later.
    engine.step(1.0);
    EXPECT_DOUBLE_EQ(node["x"], 100) << "a delayed tween lets the running one finish";
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["x"], 50);
}

TEST(Tween, OtherTargetsAndPropertiesAreNotOverwritten) {
    TweenEngine engine;
    FakeNode one;
    FakeNode two;
    engine.to(one, 1.0, {{"x", 100}}, linear());
    engine.to(two, 1.0, {{"x", 100}}, linear());
    // Same target as the first tween but another property, so both keep running.
    engine.to(one, 1.0, {{"y", 100}}, linear());
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(one["x"], 50);
    EXPECT_DOUBLE_EQ(two["x"], 50);
    EXPECT_DOUBLE_EQ(one["y"], 50);
}

TEST(Tween, KillTweensOfStopsOnlyThatTarget) {
    TweenEngine engine;
    FakeNode one;
    FakeNode two;
    bool completed = false;
    TweenVars vars = linear();
    vars.onComplete = [&] { completed = true; };
    engine.to(one, 1.0, {{"x", 100}}, vars);
    engine.to(one, 1.0, {{"y", 100}}, vars);
    engine.to(two, 1.0, {{"x", 100}}, linear());
    engine.step(0.5);
    engine.killTweensOf(one);
    EXPECT_FALSE(engine.isTweening(one));
    EXPECT_TRUE(engine.isTweening(two));
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(one["x"], 50) << "a stopped tween leaves the target where it was";
    EXPECT_DOUBLE_EQ(two["x"], 100);
    EXPECT_FALSE(completed);
}

TEST(Tween, KillOnePropertyOfATarget) {
    TweenEngine engine;
    FakeNode node;
    Handle handle = engine.to(node, 1.0, {{"x", 100}, {"y", 100}}, linear());
    engine.step(0.5);
    // With a list of names the tween loses just those properties, and its handle stays active as
    // long as one is left.
    engine.killTweensOf(node, std::vector<std::string>{"x"});
    EXPECT_TRUE(handle.isActive());
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["x"], 50);
    EXPECT_DOUBLE_EQ(node["y"], 100);
}

TEST(Tween, KillWithCompleteJumpsToTheEndAndRunsTheCompletion) {
    TweenEngine engine;
    FakeNode node;
    int completed = 0;
    TweenVars vars = linear();
    // Still waiting when it is killed, so the jump to the end has to work for a tween that has not
    // started.
    vars.delay = 2;
    vars.onComplete = [&] { ++completed; };
    engine.to(node, 1.0, {{"alpha", 0}}, vars);
    engine.killTweensOf(node, KillMode::Complete);
    EXPECT_DOUBLE_EQ(node["alpha"], 0);
    EXPECT_EQ(completed, 1);
    // Long enough for the delay and the tween, to show that the completion does not run a second
    // time.
    engine.step(5);
    EXPECT_EQ(completed, 1);
}

TEST(Tween, KillingTweensLeavesDelayedCallsAndTheOtherWayRound) {
    TweenEngine engine;
    FakeNode node;
    int called = 0;
    engine.delayedCall(0.5, [&] { ++called; });
    Handle tween = engine.to(node, 1.0, {{"x", 100}});
    // Stops tweens alone; the call made above it stays scheduled and fires at 0.5 s.
    engine.killAllTweens();
    engine.step(0.5);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(tween.isActive());

    Handle call = engine.delayedCall(0.5, [&] { ++called; });
    Handle second = engine.to(node, 1.0, {{"x", 100}});
    engine.killAllDelayedCalls();
    EXPECT_FALSE(call.isActive());
    EXPECT_TRUE(second.isActive());
    engine.step(1.0);
    EXPECT_EQ(called, 1);
    EXPECT_DOUBLE_EQ(node["x"], 100);
}

TEST(Tween, KillDelayedCallsToOneTagOnly) {
    TweenEngine engine;
    // Its address is what identifies the calls; the number stored in it plays no part.
    int tag = 0;
    std::vector<std::string> calls;
    engine.delayedCall(0.1, [&] { calls.push_back("tagged"); }, {.tag = &tag});
    engine.delayedCallFrames(2, [&] { calls.push_back("tagged frames"); }, {.tag = &tag});
    engine.delayedCall(0.1, [&] { calls.push_back("other"); });
    // Matches calls counted in seconds and in frames alike, and leaves the untagged one.
    engine.killDelayedCallsTo(&tag);
    stepFrames(engine, 10);
    EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
}

TEST(DelayedCall, FrameCountedCallFiresExactlyOnItsFrame) {
    TweenEngine engine;
    // Moves the frame counter off zero, so the call has to count from the frame it was made on: 3
    // + 37 = 40.
    stepFrames(engine, 3);
    std::uint64_t firedOn = 0;
    engine.delayedCallFrames(37, [&] { firedOn = engine.frameCount(); });
    // Frames of uneven length: only the count matters.
    for (int i = 0; i < 36; ++i) {
        engine.step(i % 2 ? 0.001 : 0.2);
    }
    EXPECT_EQ(firedOn, 0u) << "fired before its 37th frame";
    engine.step(FRAME);
    EXPECT_EQ(firedOn, 40u);
}

TEST(DelayedCall, FrameCallsScheduledInsideAFrameCountFromThatFrame) {
    TweenEngine engine;
    std::vector<std::uint64_t> firedOn;
    // Runs on frame 1, so the inner calls, 3, 6 and 9 frames later, fire on frames 4, 7 and 10.
    engine.delayedCallFrames(1, [&] {
        // The relay's batch: record k runs 3k frames later.
        for (int k = 1; k <= 3; ++k) {
            engine.delayedCallFrames(3 * k, [&] { firedOn.push_back(engine.frameCount()); });
        }
    });
    stepFrames(engine, 20);
    EXPECT_EQ(firedOn, (std::vector<std::uint64_t>{4, 7, 10}));
}

TEST(DelayedCall, FrameCallsWaitWhileTimePassesWithoutFrames) {
    TweenEngine engine;
    bool fired = false;
    engine.delayedCallFrames(1, [&] { fired = true; });
    // Ten seconds pass, but no frame is counted, so the call keeps waiting.
    engine.advance(10);
    EXPECT_FALSE(fired);
    engine.step(FRAME);
    EXPECT_TRUE(fired);
}

TEST(DelayedCall, SecondsAddUpWithoutFloatingPointDrift) {
    TweenEngine engine;
    int firedAtFrame = 0;
    engine.delayedCall(0.1, [&] { firedAtFrame = int(engine.frameCount()); });
    stepFrames(engine, 10);
    // Adding 1/60 six times in binary can land just below 0.1, and a bare comparison would then
    // fire one frame late, on the seventh.
    EXPECT_EQ(firedAtFrame, 6) << "0.1 s is six frames of 1/60 s";
}

TEST(DelayedCall, CallsDueInOneStepRunInTheOrderTheyFellDue) {
    TweenEngine engine;
    std::vector<int> order;
    // Scheduled out of order on purpose: a plain walk through the calls in the order they were
    // made would give 3, 1, 2.
    engine.delayedCall(0.3, [&] { order.push_back(3); });
    engine.delayedCall(0.1, [&] { order.push_back(1); });
    engine.delayedCall(0.2, [&] { order.push_back(2); });
    engine.advance(1.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(DelayedCall, ReportsWhenTheNextCallInSecondsIsDue) {
    TweenEngine engine;
    EXPECT_FALSE(engine.secondsUntilNextDue().has_value());
    engine.delayedCall(2.0, [] {});
    engine.delayedCall(0.5, [] {});
    // Leaves 0.3 s of the shorter call. The one due at 2.0 must not be reported, although it was
    // made first.
    engine.advance(0.2);
    ASSERT_TRUE(engine.secondsUntilNextDue().has_value());
    EXPECT_NEAR(*engine.secondsUntilNextDue(), 0.3, 1e-9);
    EXPECT_FALSE(engine.needsFrames()) << "calls in seconds need no frames";
    engine.delayedCallFrames(1, [] {});
    EXPECT_TRUE(engine.needsFrames());
}

TEST(DelayedCall, TweenInItsDelayNeedsNoFramesUntilItStarts) {
    TweenEngine engine;
    FakeNode node;
    TweenVars vars = linear();
    // A waiting tween has nothing to draw, so the engine can be woken by a timer instead of
    // running frames for ten minutes.
    vars.delay = 600;
    engine.to(node, 1.0, {{"x", 100}}, vars);
    EXPECT_FALSE(engine.needsFrames());
    ASSERT_TRUE(engine.secondsUntilNextDue().has_value());
    EXPECT_DOUBLE_EQ(*engine.secondsUntilNextDue(), 600);
    // Ends the delay exactly, so the tween is started but has not moved, and the half second after
    // it gives 50.
    engine.advance(600);
    EXPECT_TRUE(engine.needsFrames()) << "a started tween moves once per frame";
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["x"], 50);
}

TEST(Owner, DestroyCancelsEverythingItOwnsAndTheTargetIsNeverTouchedAgain) {
    TweenEngine engine;
    auto owner = std::make_unique<Owner>();
    FakeNode node;
    FakeNode other;
    int called = 0;
    TweenVars vars;
    vars.owner = owner.get();
    Handle tween = engine.to(node, 1.0, {{"x", 100}}, vars);
    Handle call = engine.delayedCall(0.5, [&] { ++called; }, {.owner = owner.get()});
    Handle frames = engine.delayedCallFrames(5, [&] { ++called; }, {.owner = owner.get()});
    Timeline timeline(TimelineVars{.owner = owner.get()});
    timeline.append(TweenSetup::to(node, 1.0, {{"y", 100}}));
    Handle played = engine.play(std::move(timeline));
    Handle unowned = engine.to(other, 1.0, {{"x", 100}});
    // Lets the tweens get going, so that destroying the owner has to stop work already under way.
    engine.step(0.25);
    // Taken before the owner goes; any later write to the node makes the numbers differ.
    const int writes = node.writes;

    owner->destroy();
    EXPECT_FALSE(tween.isActive());
    EXPECT_FALSE(call.isActive());
    EXPECT_FALSE(frames.isActive());
    EXPECT_FALSE(played.isActive());
    // Two seconds, longer than all the tweens and calls above, so nothing can still be waiting
    // when the results are read.
    stepFrames(engine, 120);
    EXPECT_EQ(node.writes, writes) << "a tween of a destroyed owner wrote to its target";
    EXPECT_EQ(called, 0);
    EXPECT_DOUBLE_EQ(other["x"], 100);
}

TEST(Owner, ScheduledWithADestroyedOwnerNeverRuns) {
    TweenEngine engine;
    Owner owner;
    owner.destroy();
    FakeNode node;
    bool called = false;
    TweenVars vars;
    vars.owner = &owner;
    // A from tween normally writes its start value at once. With a destroyed owner even that first
    // write must not happen.
    Handle tween = engine.from(node, 1.0, {{"x", 100}}, vars);
    // Zero delay makes the call due at the first step, so the owner check is all that holds it
    // back.
    Handle call = engine.delayedCall(0, [&] { called = true; }, {.owner = &owner});
    EXPECT_FALSE(tween.isActive());
    EXPECT_FALSE(call.isActive());
    stepFrames(engine, 5);
    EXPECT_EQ(node.writes, 0);
    EXPECT_FALSE(called);
}

TEST(Owner, OwnerGoingOutOfScopeCancelsItsCalls) {
    TweenEngine engine;
    bool called = false;
    {
        // Declared after the engine and destroyed before it, without a call to destroy, so the
        // destructor has to cancel.
        Owner owner;
        engine.delayedCall(0.1, [&] { called = true; }, {.owner = &owner});
    }
    stepFrames(engine, 20);
    EXPECT_FALSE(called);
}

TEST(Owner, DestroyedFromATweenCallbackStopsTheTweenAtOnce) {
    TweenEngine engine;
    Owner owner;
    FakeNode node;
    bool completed = false;
    TweenVars vars;
    vars.owner = &owner;
    // The owner dies between the start and the first write, so the engine has to look again after
    // running a callback.
    vars.onStart = [&] { owner.destroy(); };
    vars.onComplete = [&] { completed = true; };
    engine.to(node, 0.1, {{"x", 100}}, vars);
    stepFrames(engine, 20);
    EXPECT_EQ(node.writes, 0) << "the owner died in onStart, before the first write";
    EXPECT_FALSE(completed);
}

TEST(StepSafety, TweenMayKillItselfFromItsUpdate) {
    TweenEngine engine;
    FakeNode node;
    // Declared before the callback that captures it by reference, and assigned before the first
    // step can run an update.
    Handle self;
    int updates = 0;
    bool completed = false;
    TweenVars vars = linear();
    vars.onUpdate = [&] {
        // Cancels inside the second update. The value was written before the update ran, so x
        // stays at two frames' worth, 100 * 2 / 60.
        if (++updates == 2) {
            self.cancel();
        }
    };
    vars.onComplete = [&] { completed = true; };
    self = engine.to(node, 1.0, {{"x", 100}}, vars);
    stepFrames(engine, 120);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(completed);
    EXPECT_NEAR(node["x"], 100.0 * 2 / 60, 1e-9);
}

TEST(StepSafety, CallbackKillingALaterTweenStopsItBeforeItMoves) {
    TweenEngine engine;
    FakeNode one;
    FakeNode two;
    TweenVars vars;
    // Runs while the step is still going through its tweens; the second one, made later, has not
    // had its turn yet.
    vars.onUpdate = [&] { engine.killTweensOf(two); };
    engine.to(one, 1.0, {{"x", 100}}, vars);
    engine.to(two, 1.0, {{"x", 100}});
    engine.step(FRAME);
    EXPECT_EQ(two.writes, 0);
}

TEST(StepSafety, CompletionMayStartTheNextTweenOfTheSameProperty) {
    TweenEngine engine;
    FakeNode node;
    int legs = 0;
    // Captured by reference so that the function can hand itself on as the next completion. It has
    // to stay alive until the last leg ends.
    std::function<void()> next;
    next = [&] {
        // The first two completions start another leg and the third stops, so x goes 10, 20, 30.
        if (++legs < 3) {
            TweenVars vars = linear();
            vars.onComplete = next;
            // The end value is written before the completion runs, so the new end adds 10 to the
            // exact old one.
            engine.to(node, 0.5, {{"x", node["x"] + 10}}, vars);
        }
    };
    TweenVars vars = linear();
    vars.onComplete = next;
    engine.to(node, 0.5, {{"x", 10}}, vars);
    stepFrames(engine, 200);
    EXPECT_EQ(legs, 3);
    EXPECT_DOUBLE_EQ(node["x"], 30);
}

TEST(StepSafety, TweenStartedDuringAStepFirstMovesOnTheNextStep) {
    TweenEngine engine;
    FakeNode node;
    // The call runs before tweens move in the same step. Without the wait the new tween would gain
    // half a second it did not live through.
    engine.delayedCallFrames(1, [&] { engine.to(node, 1.0, {{"x", 100}}, linear()); });
    engine.step(0.5);
    EXPECT_EQ(node.writes, 0);
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["x"], 50);
}

TEST(StepSafety, DelayedCallMayKillEverythingItselfIncluded) {
    TweenEngine engine;
    FakeNode node;
    int calls = 0;
    engine.delayedCallFrames(1, [&] {
        ++calls;
        // Kills the call that is running, the second call due on this frame and the tween, all
        // while the step is using them.
        engine.killAll();
    });
    engine.delayedCallFrames(1, [&] { ++calls; });
    engine.to(node, 1.0, {{"x", 100}});
    engine.step(FRAME);
    EXPECT_EQ(calls, 1) << "the second call was killed by the first";
    EXPECT_EQ(node.writes, 0);
    EXPECT_EQ(engine.activeCount(), 0u);
}

TEST(StepSafety, ExceptionInACallbackGoesToTheHandlerAndTheStepGoesOn) {
    TweenEngine engine;
    FakeNode one;
    FakeNode two;
    std::vector<std::string> errors;
    engine.setErrorHandler([&](std::exception_ptr e) {
        try {
            // An exception_ptr cannot be read directly, so it is thrown again to get at the
            // message.
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            errors.push_back(ex.what());
        }
    });
    TweenVars throwing = linear();
    throwing.onUpdate = [] { throw std::runtime_error("update failed"); };
    engine.to(one, 1.0, {{"x", 100}}, throwing);
    engine.to(two, 1.0, {{"x", 100}}, linear());
    // Made last but reported first, because due calls run before the tweens move.
    engine.delayedCallFrames(1, [] { throw std::runtime_error("call failed"); });
    engine.step(0.5);
    EXPECT_EQ(errors, (std::vector<std::string>{"call failed", "update failed"}));
    // The value was written before the update threw, so the error costs no movement.
    EXPECT_DOUBLE_EQ(one["x"], 50);
    EXPECT_DOUBLE_EQ(two["x"], 50);
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(one["x"], 100) << "the tween whose callback threw goes on";
}

TEST(StepSafety, WithoutAHandlerErrorsAreLogged) {
    // Created before the error happens, since it has to be listening when the engine writes the
    // log line.
    platform::debug::LogCapture log;
    TweenEngine engine;
    engine.delayedCallFrames(1, [] { throw std::runtime_error("boom"); });
    engine.step(FRAME);
    EXPECT_TRUE(log.contains("Uncaught Error: boom"));
}

TEST(VariableTween, FadesAPlainNumberAndIsKilledByTheVariable) {
    TweenEngine engine;
    double volume = 1.0;
    float level = 0.0f;
    // The arguments are the variable, the duration and the end value. The start is the variable's
    // own value, here 1.0.
    engine.toValue(volume, 0.5, 0.0, linear());
    engine.toValue(level, 1.0, 10.0, linear());
    // Halfway through the half second fade, but a quarter through the one second rise to 10.
    engine.step(0.25);
    EXPECT_DOUBLE_EQ(volume, 0.5);
    EXPECT_FLOAT_EQ(level, 2.5f);
    // The variable itself serves as the target, so no handle is needed, and the tween of level
    // goes on.
    engine.killTweensOf(volume);
    engine.step(0.25);
    EXPECT_DOUBLE_EQ(volume, 0.5);
    EXPECT_FLOAT_EQ(level, 5.0f);
}

TEST(VariableTween, NewFadeOfTheSameVariableReplacesTheRunningOne) {
    TweenEngine engine;
    double volume = 1.0;
    engine.toValue(volume, 0.5, 0.0, linear());
    engine.step(0.25);
    // Starts from the present 0.5, so a quarter second later it is halfway to 1.0.
    engine.toValue(volume, 0.5, 1.0, linear());
    engine.step(0.25);
    EXPECT_DOUBLE_EQ(volume, 0.75) << "fades back up from 0.5";
}

TEST(PathTween, MovesXAndYAlongTheCurveBesidesOtherProperties) {
    TweenEngine engine;
    FakeNode node;
    TweenVars vars = linear();
    // At 0.5 the weights of start, control point and end are 1/4, 1/2 and 1/4, so x is 25 + 25 and
    // y is 50. The scale, on the same clock, is halfway from 1 to 3.
    vars.path = BezierPath(PathKind::Control, {{50, 100}, {100, 0}});
    engine.to(node, 1.0, {{"scaleX", 3}}, vars);
    engine.step(0.5);
    EXPECT_NEAR(node["x"], 50, 1e-9);
    EXPECT_NEAR(node["y"], 50, 1e-9);
    EXPECT_NEAR(node["scaleX"], 2, 1e-9);
    engine.step(0.5);
    EXPECT_NEAR(node["x"], 100, 1e-9);
    EXPECT_NEAR(node["y"], 0, 1e-9);
}

TEST(PathTween, FromPathStartsAtTheLastPointAndEndsWhereTheTargetWas) {
    TweenEngine engine;
    FakeNode node;
    node.set("x", 10);
    node.set("y", 20);
    TweenVars vars = linear();
    // Run backwards: it starts at (300, 300), passes (200, 0) and ends at the node's own (10, 20).
    vars.path = BezierPath(PathKind::Through, {{200, 0}, {300, 300}});
    // The property list is empty, as the path alone supplies x and y.
    engine.from(node, 1.0, {}, vars);
    EXPECT_DOUBLE_EQ(node["x"], 300);
    EXPECT_DOUBLE_EQ(node["y"], 300);
    engine.step(1.0);
    EXPECT_NEAR(node["x"], 10, 1e-9);
    EXPECT_NEAR(node["y"], 20, 1e-9);
}

TEST(PathTween, ATweenOfXTakesThePathAway) {
    TweenEngine engine;
    FakeNode node;
    TweenVars vars = linear();
    vars.path = BezierPath(PathKind::Control, {{50, 100}, {100, 0}});
    Handle path = engine.to(node, 1.0, {}, vars);
    engine.step(0.25);
    // Names x alone, yet the path cannot go on with y by itself. It had no other properties, so
    // its tween ends.
    engine.to(node, 1.0, {{"x", -50}}, linear());
    engine.step(0.25);
    EXPECT_FALSE(path.isActive());
}
