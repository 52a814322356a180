// The server clock: the "getCurrentTime" request, the local clock that
// follows it on a manual clock, and the ping that nothing raises.
#include <gtest/gtest.h>

#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/commands/GetCurrentTimeCommand.h"
#include "online/commands/LaunchTimerCommand.h"
#include "online/commands/PingCommand.h"
#include "online/session/SessionHooks.h"
#include "online/session/SessionIdentity.h"
#include "online_session/SessionTestSupport.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"

namespace {

using frame::core::events::WorldEvent;
using online::commands::LaunchTimerCommand;
using session_test::EventRecorder;

// Follows the server time from the request to the ticking value in the model. GET_CURRENT_TIME
// sends a request over a fake transport, a good answer comes back as a LAUNCH_TIMER event, and
// that event starts a local clock that adds a second to currentServerTime per tick. Tests can
// enter at either end, through the transport or through launch. The running clock and the session
// identity are static, so the destructor resets both for the next test.
struct Fixture {
    Fixture() : timers(clock) {
        injector.map<frame::core::commands::ServerTransport>(&transport);
        injector.map<platform::mvc::EventDispatcher>(&core);
        injector.map<frame::models::GameModel>(&model);
        injector.map<platform::runtime::TimerQueue>(&timers);
        injector.map<online::session::SessionHooks>(&hooks);
        // Asked again as time passes, so a test can send the program to the background and bring
        // it back by changing one field.
        hooks.renderingStarted = [this] { return rendering; };
        mapped.add(session_test::mapCommand<online::commands::GetCurrentTimeCommand>(
            core, injector, WorldEvent::GET_CURRENT_TIME));
        mapped.add(
            session_test::mapCommand<LaunchTimerCommand>(core, injector, WorldEvent::LAUNCH_TIMER));
        mapped.add(session_test::mapCommand<online::commands::PingCommand>(core, injector,
                                                                           WorldEvent::PING));
    }
    ~Fixture() {
        // The clock ticks on this fixture's queue, so it has to stop before the queue is
        // destroyed.
        LaunchTimerCommand::stopClock();
        online::session::SessionIdentity::reset();
    }
    void advance(std::int64_t ms) {
        // The argument is a span here. Small steps give a clock that arms its next tick from the
        // last one the chance to do so; a span that is no multiple of 100 is rounded up, 250 to
        // 300.
        for (std::int64_t step = 0; step < ms; step += 100) {
            clock.advance(100);
            timers.runDue(clock.nowMs());
        }
    }
    void launch(nlohmann::json data) {
        core.dispatchEvent(WorldEvent(WorldEvent::LAUNCH_TIMER, data));
    }

    session_test::FakeTransport transport;
    platform::mvc::EventDispatcher core;
    platform::mvc::Injector injector;
    frame::models::GameModel model;
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue timers;
    online::session::SessionHooks hooks = session_test::completeHooks();
    bool rendering = true;
    // ADD_PANEL is recorded because the alert for a failed answer reaches the screen as a new
    // panel.
    EventRecorder recorder{core,
                           {WorldEvent::LAUNCH_TIMER, frame::core::events::UIEvent::ADD_PANEL}};
    platform::bind::SubscriptionBag mapped;
};

TEST(ServerClock, GetCurrentTimeSendsTheSessionAndStartsTheClockFromTheReply) {
    Fixture fixture;
    online::session::SessionIdentity::session = "18C2A1B3F00";
    fixture.core.dispatchEvent(WorldEvent(WorldEvent::GET_CURRENT_TIME));
    ASSERT_EQ(fixture.transport.sent.size(), 1u);
    EXPECT_EQ(fixture.transport.sent[0].first, "getCurrentTime");
    EXPECT_EQ(fixture.transport.sent[0].second, (nlohmann::json{{"session", "18C2A1B3F00"}}));
    // Sending alone must not touch the time; the model still holds its initial 0.
    EXPECT_EQ(fixture.model.currentServerTime.get(), 0) << "the clock moved before any answer";

    fixture.transport.deliver(
        {{"command", "getCurrentTime"}, {"code", "ok"}, {"data", 1700000000}});
    // The answer takes the way through the event instead of writing the model directly, so launch
    // tests the same path as a real reply.
    EXPECT_EQ(fixture.recorder.count(WorldEvent::LAUNCH_TIMER), 1u);
    // The time is set at launch, before the first tick. After 3000 ms three ticks bring it to
    // 1700000003.
    EXPECT_EQ(fixture.model.currentServerTime.get(), 1700000000);
    fixture.advance(3000);
    EXPECT_EQ(fixture.model.currentServerTime.get(), 1700000003) << "one second per tick";
}

TEST(ServerClock, AFailedAnswerShowsTheAlertAndKeepsTheRunningClock) {
    Fixture fixture;
    fixture.launch(500);
    fixture.core.dispatchEvent(WorldEvent(WorldEvent::GET_CURRENT_TIME));
    fixture.transport.deliver({{"command", "getCurrentTime"}, {"code", "error"}, {"data", "down"}});
    EXPECT_EQ(fixture.recorder.count(frame::core::events::UIEvent::ADD_PANEL), 1u)
        << "no err_title alert";
    // The one event counted is the launch(500) above. A second would mean that the error had been
    // taken for a time.
    EXPECT_EQ(fixture.recorder.count(WorldEvent::LAUNCH_TIMER), 1u) << "a failure started a clock";
    fixture.advance(2000);
    EXPECT_EQ(fixture.model.currentServerTime.get(), 502) << "the earlier clock stopped";
}

TEST(ServerClock, TextAndNumberTimesAreAcceptedAndBadOnesLeaveTheClockAlone) {
    struct Case {
        nlohmann::json data;
        std::int64_t expected;
    };
    // Digits in text are accepted and a fraction is cut off, not rounded. Other text, an object,
    // null and 9e12 are refused; the last is a valid number but too large to be taken as a time.
    const std::vector<Case> cases{{"1700000000", 1700000000},
                                  {1700000000.9, 1700000000},
                                  {"abc", 42},
                                  {nlohmann::json::object(), 42},
                                  {nullptr, 42},
                                  {9e12, 42}};
    for (const Case& c : cases) {
        Fixture fixture;
        // Gives a refused value a running clock to leave alone, which is why those cases expect
        // 42.
        fixture.launch(42);
        fixture.launch(c.data);
        EXPECT_EQ(fixture.model.currentServerTime.get(), c.expected) << c.data.dump();
        fixture.advance(1000);
        // Holds for both outcomes: a refused launch ticks on to 43, an accepted one to 1700000001.
        EXPECT_EQ(fixture.model.currentServerTime.get(), c.expected + 1)
            << c.data.dump() << ": the clock must run on";
    }
}

TEST(ServerClock, ANewLaunchReplacesTheRunningClock) {
    Fixture fixture;
    fixture.launch(100);
    // Half a second in, the first clock is between two ticks. The new one starts at 500 and ticks
    // five times up to 5500, giving 1005; a tick from the old clock would disturb that.
    fixture.advance(500);
    fixture.launch(1000);
    fixture.advance(5000);
    EXPECT_EQ(fixture.model.currentServerTime.get(), 1005) << "two clocks ran at once";
}

TEST(ServerClock, TicksHeldInTheBackgroundAreAddedOnTheNextTickInFront) {
    Fixture fixture;
    fixture.launch(0);
    fixture.rendering = false;
    // Thirty ticks fall due while nothing is rendered. They are counted but not written to the
    // model.
    fixture.advance(30'000);
    EXPECT_EQ(fixture.model.currentServerTime.get(), 0) << "the clock moved in the background";
    fixture.rendering = true;
    fixture.advance(1000);
    EXPECT_EQ(fixture.model.currentServerTime.get(), 31) << "30 held ticks and the new one";
    // The held ticks are added once: 31 + 1 gives 32, where a count that was not cleared would
    // give 62.
    fixture.advance(1000);
    EXPECT_EQ(fixture.model.currentServerTime.get(), 32);
}

TEST(Ping, IsSentOnlyAfterTheFirstSaloonJoinAndSetsTheClock) {
    Fixture fixture;
    int callbacks = 0;
    // The model starts with initializationComplete false, so this ping ends before the transport.
    fixture.core.dispatchEvent(WorldEvent(WorldEvent::PING, {}, [&] { ++callbacks; }));
    EXPECT_TRUE(fixture.transport.sent.empty()) << "ping before initializationComplete";

    fixture.model.initializationComplete = true;
    fixture.core.dispatchEvent(WorldEvent(WorldEvent::PING, {}, [&] { ++callbacks; }));
    ASSERT_EQ(fixture.transport.sent.size(), 1u);
    EXPECT_EQ(fixture.transport.sent[0].first, "ping");
    fixture.transport.deliver({{"command", "ping"}, {"code", "ok"}, {"data", "1234"}});
    // Both pings share the counter, so 1 leaves no room for a call from the ping that was dropped.
    EXPECT_EQ(callbacks, 1);
    // The answer carries the time as text, which is read as a number here too.
    EXPECT_EQ(fixture.model.currentServerTime.get(), 1234);
}

}  // namespace
