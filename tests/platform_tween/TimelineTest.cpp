/*
 * Plays timelines of tweens and calls on a hand-stepped engine and reads the results from fake
 * nodes. Entries are placed on the timeline first, then play takes the timeline over and returns
 * the handle used to watch or cancel it. Time left over when one entry ends flows into the next
 * within the same step, so the tests use large steps on purpose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/tween/TweenEngine.h"
#include "platform_tween/FakeNode.h"

using namespace platform::tween;

namespace {

TweenVars linear() {
    TweenVars vars;
    vars.ease = Ease::Linear;
    return vars;
}

}  // namespace

TEST(Timeline, AppendRunsTweensOneAfterAnother) {
    TweenEngine engine;
    FakeNode node;
    bool completed = false;
    Timeline timeline(TimelineVars{.onComplete = [&] { completed = true; }});
    timeline.append(TweenSetup::to(node, 1.0, {{"x", 100}}, linear()))
        .append(TweenSetup::to(node, 1.0, {{"y", 50}}, linear()));
    EXPECT_DOUBLE_EQ(timeline.duration(), 2.0);
    Handle handle = engine.play(std::move(timeline));

    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["x"], 50);
    EXPECT_DOUBLE_EQ(node["y"], 0);
    // Goes from 0.5 to 1.5: the first tween ends at 1.0 and the second gets the remaining half
    // second, which gives y = 25.
    engine.step(1.0);
    EXPECT_DOUBLE_EQ(node["x"], 100);
    EXPECT_DOUBLE_EQ(node["y"], 25);
    EXPECT_FALSE(completed);
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["y"], 50);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(handle.isActive());
}

TEST(Timeline, ParallelEntriesAndOffsetsShareOneClock) {
    TweenEngine engine;
    FakeNode a;
    FakeNode b;
    std::vector<std::string> calls;
    Timeline timeline;
    timeline.appendParallel({TweenSetup::to(a, 1.0, {{"x", 100}}, linear()),
                             TweenSetup::to(b, 1.0, {{"x", 100}}, linear())});
    // The offset counts from the present end, 1.0, so this tween runs from 0.5 to 1.5 and overlaps
    // the parallel pair.
    timeline.append(TweenSetup::to(a, 1.0, {{"y", 100}}, linear()), -0.5);
    timeline.insertCall(0.25, [&] { calls.push_back("at 0.25"); });
    // A call has no length: it lands at 1.5 and the duration stays there.
    timeline.appendCall([&] { calls.push_back("at end"); });
    EXPECT_DOUBLE_EQ(timeline.duration(), 1.5);
    engine.play(std::move(timeline));

    engine.step(0.5);
    EXPECT_DOUBLE_EQ(a["x"], 50);
    EXPECT_DOUBLE_EQ(b["x"], 50);
    EXPECT_EQ(calls, (std::vector<std::string>{"at 0.25"}));
    // At 0.75 the overlapping tween is a quarter of the way through.
    engine.step(0.25);
    EXPECT_DOUBLE_EQ(a["y"], 25) << "the overlapping tween began at 0.5";
    engine.step(0.75);
    EXPECT_DOUBLE_EQ(a["y"], 100);
    EXPECT_EQ(calls, (std::vector<std::string>{"at 0.25", "at end"}));
}

TEST(Timeline, LargeStepFinishesEveryEntryInOrder) {
    TweenEngine engine;
    FakeNode node;
    std::vector<std::string> calls;
    Timeline timeline;
    timeline.append(TweenSetup::to(node, 0.2, {{"rotation", -1}}, linear()))
        .append(TweenSetup::to(node, 0.2, {{"rotation", 1}}, linear()))
        .appendCall([&] { calls.push_back("middle"); })
        .append(TweenSetup::to(node, 0.2, {{"rotation", 0.5}}, linear()));
    engine.play(std::move(timeline));
    // Far beyond the total of 0.6 s. The last entry must be the last to write, or rotation would
    // end at -1 or 1.
    engine.step(10);
    EXPECT_DOUBLE_EQ(node["rotation"], 0.5);
    EXPECT_EQ(calls.size(), 1u);
}

TEST(Timeline, RepeatsForEverWithTheRepeatDelayBetweenRuns) {
    // The jiggle: rise, swing left and right, come back; again after a pause.
    TweenEngine engine;
    FakeNode node;
    node.set("y", 200);
    int runsStarted = 0;
    // The entries last 0.2 + 0.1 + 0.1 + 0.2 = 0.6 s, so with the delay a new run begins every 1.6
    // s.
    Timeline timeline(TimelineVars{.repeat = REPEAT_FOREVER, .repeatDelay = 1.0});
    TweenVars counting = linear();
    // Belongs to the first entry and not to the timeline, so it counts again each time a run
    // begins.
    counting.onStart = [&] { ++runsStarted; };
    timeline.append(TweenSetup::to(node, 0.2, {{"y", 190}}, counting))
        .append(TweenSetup::to(node, 0.1, {{"rotation", -0.25}}, linear()))
        .append(TweenSetup::to(node, 0.1, {{"rotation", 0.25}}, linear()))
        .append(TweenSetup::to(node, 0.2, {{"y", 200}, {"rotation", 0}}, linear()));
    Handle handle = engine.play(std::move(timeline));

    engine.step(0.1);
    EXPECT_DOUBLE_EQ(node["y"], 195);
    engine.step(0.8);  // 0.9: inside the repeat delay
    EXPECT_DOUBLE_EQ(node["y"], 200);
    EXPECT_DOUBLE_EQ(node["rotation"], 0);
    engine.step(0.7);  // 1.6: 0.0 into the second run
    engine.step(0.1);  // 1.7: 0.1 into the second run
    EXPECT_NEAR(node["y"], 195, 1e-9) << "the second run starts from the first run's start values";
    // 320 s hold 200 cycles of 1.6 s, all passed in a single step.
    engine.step(16.0 * 20);
    EXPECT_TRUE(handle.isActive());
    EXPECT_GT(runsStarted, 100);
    handle.cancel();
    EXPECT_FALSE(engine.isTweening(node));
}

TEST(Timeline, KillingTheTargetStopsItsEntriesAndTheTimelineGoesOn) {
    TweenEngine engine;
    FakeNode a;
    FakeNode b;
    Timeline timeline;
    timeline.append(TweenSetup::to(a, 1.0, {{"x", 100}}, linear()))
        .append(TweenSetup::to(b, 1.0, {{"x", 100}}, linear()));
    Handle handle = engine.play(std::move(timeline));
    engine.step(0.5);
    engine.killTweensOf(a);
    // The killed entry keeps its second on the timeline: b still starts at 1.0 and is halfway at
    // 1.5.
    engine.step(1.0);
    EXPECT_DOUBLE_EQ(a["x"], 50);
    EXPECT_DOUBLE_EQ(b["x"], 50);
    EXPECT_TRUE(handle.isActive());
}

TEST(Timeline, AStandaloneTweenTakesAPropertyFromATimelineEntry) {
    TweenEngine engine;
    FakeNode node;
    Timeline timeline;
    timeline.append(TweenSetup::to(node, 1.0, {{"x", 100}, {"y", 100}}, linear()));
    engine.play(std::move(timeline));
    engine.step(0.5);
    // Takes x at 50 and heads for 0, so x is 25 half a second later, while the timeline goes on to
    // bring y to 100.
    engine.to(node, 1.0, {{"x", 0}}, linear());
    engine.step(0.5);
    EXPECT_DOUBLE_EQ(node["x"], 25);
    EXPECT_DOUBLE_EQ(node["y"], 100);
}

TEST(Timeline, CancelledFromItsOwnCallbackStopsAtOnce) {
    TweenEngine engine;
    FakeNode node;
    // Declared ahead of the callback that captures it by reference. It is filled in when play
    // returns, and the callback runs later, in the first step.
    Handle handle;
    Timeline timeline;
    timeline.appendCall([&] { handle.cancel(); });
    timeline.append(TweenSetup::to(node, 1.0, {{"x", 100}}, linear()));
    handle = engine.play(std::move(timeline));
    engine.step(0.5);
    engine.step(0.5);
    // The call at time 0 comes before the tween at time 0, so the cancel takes effect before any
    // write.
    EXPECT_EQ(node.writes, 0);
    EXPECT_FALSE(handle.isActive());
}
