/*
 * Drives tweens and delayed calls by stepping an engine by hand, so that each expected position
 * follows from the time stepped. The fixture hands its engine to the static TweenUtil, and the
 * tests start work there, step the engine and look at the quads or at counters. Killing and
 * pausing are checked for tweens and calls both together and apart. The last test flies quads
 * along paths through AlignUtil, which takes the engine as an argument instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "frame/core/utils/AlignUtil.h"
#include "frame/korvessa/utils/TweenUtil.h"
#include "platform/gpu/Quad.h"
#include "platform/tween/TweenEngine.h"

namespace {

using frame::core::utils::AlignUtil;
using frame::korvessa::utils::TweenUtil;
using frame::korvessa::utils::UseFrames;
using platform::gpu::Quad;
using platform::tween::TweenEngine;

class TweenUtilTest : public ::testing::Test {
protected:
    void SetUp() override { TweenUtil::setEngine(&engine); }
    // TweenUtil keeps the engine beyond a single call, so it must be cleared before the fixture
    // and its engine are destroyed.
    void TearDown() override { TweenUtil::setEngine(nullptr); }
    TweenEngine engine;
};

TEST_F(TweenUtilTest, DelayedCallsInSecondsAndInFrames) {
    int seconds = 0;
    int frames = 0;
    TweenUtil::delayedCall(0.5, [&] { ++seconds; });
    // In frame mode the delay counts steps, whatever their length: the third step of only 0.01
    // makes the call due.
    TweenUtil::delayedCall(
        3, [&] { ++frames; }, nullptr, UseFrames::Yes);
    engine.step(0.25);
    engine.step(0.25);
    EXPECT_EQ(seconds, 1) << "half a second has passed";
    EXPECT_EQ(frames, 0) << "only two frames have passed";
    engine.step(0.01);
    EXPECT_EQ(frames, 1);
}

TEST_F(TweenUtilTest, KillDelayedCallsToTheTagOnly) {
    int mine = 0;
    int other = 0;
    // The call and the kill are matched by the address of this variable; its value plays no part.
    const int tag = 0;
    TweenUtil::delayedCall(
        0.1, [&] { ++mine; }, &tag);
    TweenUtil::delayedCall(0.1, [&] { ++other; });
    TweenUtil::killDelayedCallsTo(&tag);
    engine.step(0.2);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(other, 1);
}

TEST_F(TweenUtilTest, TweensAndKills) {
    auto quad = Quad::create(10, 10);
    TweenUtil::to(*quad, 1, {{"x", 100}}, {.ease = platform::tween::Ease::Linear});
    engine.step(0.5);
    EXPECT_NEAR(quad->x(), 50, 1e-3);
    TweenUtil::killTweensOf(*quad);
    engine.step(0.5);
    EXPECT_NEAR(quad->x(), 50, 1e-3) << "a killed tween stops where it is";

    int called = 0;
    TweenUtil::to(*quad, 1, {{"y", 10}});
    TweenUtil::delayedCall(1, [&] { ++called; });
    // The first flag covers tweens and the second delayed calls. No step has run since the y tween
    // began, so y must still be 0 afterwards.
    TweenUtil::killAll(platform::tween::KillMode::Stop, true, false);
    engine.step(1.5);
    EXPECT_EQ(quad->y(), 0);
    EXPECT_EQ(called, 1) << "delayed calls survive a kill of tweens only";
}

TEST_F(TweenUtilTest, WithoutAnEngineEveryCallFailsNamingTheEngine) {
    // Undoes what SetUp did, leaving the utility with no engine for this test.
    TweenUtil::setEngine(nullptr);
    auto quad = Quad::create(10, 10);
    EXPECT_THROW(TweenUtil::to(*quad, 1, {{"x", 5}}), std::logic_error);
    EXPECT_THROW(TweenUtil::delayedCall(1, [] {}), std::logic_error);
    EXPECT_THROW(TweenUtil::pauseAll(), std::logic_error);
    try {
        TweenUtil::killAll();
        // FAIL records a failure and returns without throwing a logic_error, so the handler below
        // cannot swallow it.
        FAIL() << "killAll without an engine must fail";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("tween engine"), std::string::npos);
    }
}

TEST_F(TweenUtilTest, PausedWorkHoldsItsPlaceAndGoesOnWhereItStood) {
    auto quad = Quad::create(10, 10);
    TweenUtil::to(*quad, 1, {{"x", 100}}, {.ease = platform::tween::Ease::Linear});
    int seconds = 0;
    int frames = 0;
    TweenUtil::delayedCall(0.5, [&] { ++seconds; });
    TweenUtil::delayedCall(
        4, [&] { ++frames; }, nullptr, UseFrames::Yes);
    // After this step the tween stands at 25, the call in seconds has 0.25 left and the call in
    // frames has three steps left.
    engine.step(0.25);
    TweenUtil::pauseAll();
    // These 2.5 seconds and ten steps would finish all three pieces of work if the pause did not
    // hold them.
    for (int i = 0; i < 10; ++i) {
        engine.step(0.25);
    }
    EXPECT_NEAR(quad->x(), 25, 1e-3) << "a paused tween does not move";
    EXPECT_EQ(seconds, 0) << "a paused call in seconds does not fall due";
    EXPECT_EQ(frames, 0) << "a paused call in frames counts no frames";
    EXPECT_FALSE(engine.needsFrames()) << "paused work asks for no frames";

    TweenUtil::resumeAll();
    engine.step(0.25);
    EXPECT_NEAR(quad->x(), 50, 1e-3) << "the tween goes on from a quarter";
    EXPECT_EQ(seconds, 1) << "a quarter of a second was left before the pause";
    EXPECT_EQ(frames, 0) << "two of the four frames have passed";
    engine.step(0.01);
    engine.step(0.01);
    EXPECT_EQ(frames, 1);
}

TEST_F(TweenUtilTest, PauseTweensOrCallsAloneAndNewWorkRunsWhilePaused) {
    auto paused = Quad::create(10, 10);
    TweenUtil::to(*paused, 1, {{"x", 100}}, {.ease = platform::tween::Ease::Linear});
    int called = 0;
    TweenUtil::delayedCall(0.5, [&] { ++called; });
    // The pause applies to the tweens that exist now, with the first flag for tweens and the
    // second for calls; it is not a mode that later tweens inherit.
    TweenUtil::pauseAll(true, false);
    auto fresh = Quad::create(10, 10);
    TweenUtil::to(*fresh, 1, {{"x", 100}}, {.ease = platform::tween::Ease::Linear});
    engine.step(0.5);
    EXPECT_EQ(paused->x(), 0) << "tweens are paused";
    EXPECT_NEAR(fresh->x(), 50, 1e-3) << "a tween started after the pause runs";
    EXPECT_EQ(called, 1) << "delayed calls were left running";
    // The fresh tween is still halfway, so a running tween does not count as something due; only
    // delayed calls do.
    EXPECT_EQ(engine.secondsUntilNextDue(), std::nullopt);

    int later = 0;
    TweenUtil::delayedCall(1, [&] { ++later; });
    TweenUtil::pauseAll(false, true);
    EXPECT_EQ(engine.secondsUntilNextDue(), std::nullopt) << "a paused call is never due";
    TweenUtil::resumeAll(false, true);
    ASSERT_TRUE(engine.secondsUntilNextDue().has_value());
    EXPECT_NEAR(*engine.secondsUntilNextDue(), 1, 1e-9);
    engine.step(1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(paused->x(), 0) << "resuming calls leaves tweens paused";
    TweenUtil::resumeAll();
    // The paused tween never left 0, so half of its one second brings it to 50.
    engine.step(0.5);
    EXPECT_NEAR(paused->x(), 50, 1e-3);
}

TEST_F(TweenUtilTest, FlyPathEndsAtTheDestinationScaledAndVisible) {
    auto quad = Quad::create(10, 10);
    quad->setVisible(false);
    bool done = false;
    AlignUtil::FlyPathOptions options;
    options.scale = 0.5f;
    options.onComplete = [&] { done = true; };
    // One control point with a negative y, which is above the straight line from 0 to 100, so a y
    // below zero in mid-flight shows that the path bends through it.
    options.points =
        std::vector<std::optional<platform::gpu::Point>>{platform::gpu::Point{50, -40}};
    AlignUtil::flyPath(engine, *quad, {100, 0}, std::move(options));
    engine.step(0.01);
    EXPECT_TRUE(quad->visible()) << "the target shows when the flight starts";
    engine.step(1.0);
    EXPECT_LT(quad->y(), 0) << "on its way through the control point above";
    // The flight has had 2.51 seconds by now, enough for it to end and call onComplete.
    engine.step(1.5);
    EXPECT_TRUE(done);
    EXPECT_NEAR(quad->x(), 100, 1e-3);
    EXPECT_NEAR(quad->y(), 0, 1e-3);
    EXPECT_NEAR(quad->scaleX(), 0.5, 1e-6);

    auto ball = Quad::create(10, 10);
    AlignUtil::flyBalisticPath(engine, *ball, {200, 0});
    engine.step(2.5);
    EXPECT_NEAR(ball->scaleX(), 0, 1e-6) << "without a scale the target shrinks to nothing";
    EXPECT_NEAR(ball->x(), 200, 1e-3);
}

}  // namespace
