/*
 * Checks two implementations of delayed calls: TweenDelayedCalls, which schedules on a
 * TweenEngine, and ManualDelayedCalls, which a test advances by hand. Each test appends to ran
 * from the callbacks, so one comparison covers which calls ran and in which order.
 */
#include <gtest/gtest.h>

#include "engine/support/ManualDelayedCalls.h"
#include "engine/support/TweenDelayedCalls.h"

using engine::support::ManualDelayedCalls;
using engine::support::TweenDelayedCalls;

TEST(TweenDelayedCalls, RunsCancelsAndKillsOnTheTweenEngine) {
    platform::tween::TweenEngine tweens;
    TweenDelayedCalls calls(tweens);
    std::vector<std::string> ran;
    calls.delayedCall(1.0, [&] { ran.push_back("seconds"); });
    auto cancelled = calls.delayedCall(1.0, [&] { ran.push_back("cancelled"); });
    calls.delayedCallFrames(3, [&] { ran.push_back("frames"); });
    calls.cancel(cancelled);
    // Three steps of 0.5 seconds are also three frames. The one-second call comes due on the
    // second step and the three-frame call on the third, which gives the expected order.
    for (int i = 0; i < 3; ++i)
        tweens.step(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"seconds", "frames"}));
    calls.delayedCall(1.0, [&] { ran.push_back("killed"); });
    // Made on the tween engine itself and not through calls, so killAllDelayedCalls must leave it
    // alone.
    tweens.delayedCall(1.0, [&] { ran.push_back("screen"); });
    calls.killAllDelayedCalls();
    tweens.step(2.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"seconds", "frames", "screen"}))
        << "killing the engine's calls cancelled a call the engine did not make";
}

TEST(ManualDelayedCalls, RunsCallsInDueOrderAndKeepsTiesInSchedulingOrder) {
    ManualDelayedCalls calls;
    std::vector<int> ran;
    calls.delayedCall(2, [&] { ran.push_back(2); });
    calls.delayedCall(1, [&] {
        ran.push_back(1);
        // Scheduled while the clock stands at 1, so it is due at 1.5. It must still run within the
        // same advance, after 11, which is also due at 1, and before 2.
        calls.delayedCall(0.5, [&] { ran.push_back(15); });
    });
    calls.delayedCall(1, [&] { ran.push_back(11); });
    calls.advanceSeconds(2);
    EXPECT_EQ(ran, (std::vector<int>{1, 11, 15, 2}));
}
