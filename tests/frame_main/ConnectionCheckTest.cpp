/*
 * Runs the connection check on a clock moved by hand, with a server probe that only stores its
 * callback. Each test presses the button, then lets either the answer or the ten-second limit come
 * first, and reads the status text and the button.
 */
#include <gtest/gtest.h>

#include "frame/main/ConnectionCheck.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"

namespace {

using frame::main::ConnectionCheck;

// The order of members matters: timers is built from clock, and check, declared last, is destroyed
// before the timers it points to.
struct CheckFixture {
    ConnectionCheck& make() {
        frame::main::ConnectionCheckSetup setup;
        setup.timers = &timers;
        setup.hasGameServer = [this] { return hasServer; };
        setup.gameServerConnected = [] { return true; };
        setup.timeoutSeconds = [] { return 10.0; };
        setup.check = [this](std::function<void()> answered) {
            // Keeping the callback lets a test answer late, or not at all, and the counter shows
            // whether a press started a check.
            ++checks;
            answer = std::move(answered);
        };
        check = std::make_unique<ConnectionCheck>(std::move(setup));
        return *check;
    }
    // Moving the clock runs nothing by itself; runDue then fires what has become due.
    void advance(std::int64_t ms) {
        clock.advance(ms);
        timers.runDue(clock.nowMs());
    }
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue timers{clock};
    bool hasServer = true;
    int checks = 0;
    std::function<void()> answer;
    std::unique_ptr<ConnectionCheck> check;
};

TEST(ConnectionCheck, WithoutAGameServerClientItIsNotReady) {
    CheckFixture fixture;
    fixture.hasServer = false;
    fixture.make().press();
    EXPECT_EQ(fixture.check->status(), "Not ready");
    EXPECT_EQ(fixture.checks, 0);
    EXPECT_TRUE(fixture.check->buttonEnabled());
}

TEST(ConnectionCheck, TheAnswerEndsTheCheckAndTheTimerIsCancelled) {
    CheckFixture fixture;
    fixture.make().press();
    EXPECT_EQ(fixture.check->status(), "Socket is: true\n");
    EXPECT_FALSE(fixture.check->buttonEnabled()) << "the button stays enabled during a check";
    fixture.check->press();
    EXPECT_EQ(fixture.checks, 1) << "a disabled button started a second check";
    fixture.answer();
    EXPECT_EQ(fixture.check->status(), "Socket is: true\nConnect");
    EXPECT_TRUE(fixture.check->buttonEnabled());
    // The full limit passes after the answer, so a timer left running would add its "Disconnect"
    // line here.
    fixture.advance(10'000);
    EXPECT_EQ(fixture.check->status(), "Socket is: true\nConnect")
        << "the timer ran after the answer";
}

TEST(ConnectionCheck, TheTimeOutEndsTheCheckAndALateAnswerChangesNothing) {
    CheckFixture fixture;
    fixture.make().press();
    // One millisecond short of 10.0 seconds the check is still open; the next advance reaches
    // 10'000 and ends it.
    fixture.advance(9'999);
    EXPECT_FALSE(fixture.check->buttonEnabled());
    fixture.advance(1);
    EXPECT_EQ(fixture.check->status(), "Socket is: true\nDisconnect: 10s");
    EXPECT_TRUE(fixture.check->buttonEnabled());
    fixture.answer();
    EXPECT_EQ(fixture.check->status(), "Socket is: true\nDisconnect: 10s");
}

}  // namespace
