// The keep-alive loop and administrator messages against the local game server,
// on a manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "online/commands/AdminMessageHandler.h"
#include "online/commands/CheckConnectionCommand.h"
#include "online/commands/ConnectionKeepAlive.h"
#include "online/server/Server.h"
#include "online/server/ServerEvent.h"
#include "platform/mvc/Injector.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "support/GameServerHarness.h"

namespace {

using frame::core::events::WorldEvent;
using online::commands::ConnectionKeepAlive;
using online::server::Server;
using online::server::ServerEvent;
using test_support::GameServerHarness;
using test_support::passwordFor;

// Drives a client through the harness game server on a manual clock, so keep-alive delays pass
// only when advance moves that clock. The constructor stands in for the application: it maps the
// dependencies, turns CHECK_CONNECTION events into commands, starts the loop on CONNECTED and
// stops it on DISCONNECTED, then connects, logs in and polls for the room join. Tests then
// alternate advance with looks at the server's journal, the miss count and the disconnect count.
// Sockets still need polling, so the harness must pump the server object alongside the game.
struct Fixture {
    explicit Fixture(ConnectionKeepAlive::Timing timing = {})
        : timers(clock), keepAlive(timers, server, core, std::move(timing)) {
        injector.map<Server>(&server);
        injector.map<frame::core::commands::ServerTransport>(&server);
        injector.map<platform::mvc::EventDispatcher>(&core);
        // What the command map does for this type: a fresh command per dispatch.
        core.addEventListener(WorldEvent::CHECK_CONNECTION, [this](platform::mvc::Event& event) {
            // The shared pointer is local to this listener, so the fixture keeps no command
            // between checks and two unanswered checks belong to two separate commands.
            auto command = std::make_shared<online::commands::CheckConnectionCommand>();
            command->inject(injector);
            command->execute(event);
        });
        // Stopping here is what ends the loop after a close; the schedule test moves a further
        // minute on and expects no new check.
        server.addEventListener(ServerEvent::DISCONNECTED, [this](platform::mvc::Event&) {
            ++disconnects;
            keepAlive.stop();
        });
        // CONNECTED arrives while the constructor is still polling, before the login, but the
        // clock stands still until the first advance. The login therefore uses up none of the
        // first delay.
        server.addEventListener(ServerEvent::CONNECTED,
                                [this](platform::mvc::Event&) { keepAlive.start(); });
        server.addEventListener(ServerEvent::JOIN_ROOM,
                                [this](platform::mvc::Event&) { joined = true; });
        // Must be registered before connect, because the pollUntil calls below see the connection
        // and the join only if the server object is polled too.
        harness.alsoPoll([this] { server.poll(); });
        server.connect("127.0.0.1", harness.port, "dunmore2", "Lobby");
        harness.pollUntil([this] { return server.isConnected(); });
        server.login("1", passwordFor("1"));
        harness.pollUntil([this] { return joined; });
    }
    // Moves the clock, runs the timers that fell due, then lets the traffic settle.
    void advance(std::int64_t ms) {
        // The order matters: timers are compared with the new time, and the traffic they cause is
        // handled while the clock stands at that time. A reply received here thus starts its next
        // interval exactly at the new time. The number of rounds is fixed because a test often
        // expects that nothing arrives.
        clock.advance(ms);
        timers.runDue(clock.nowMs());
        harness.pollRounds(300);
    }
    // Counts what reached the game server, not what the client raised, so a check that finds its
    // socket closed does not show up.
    std::size_t checksSent() const { return harness.game->journal().count("checkConnection"); }

    GameServerHarness harness;
    Server server;
    platform::mvc::EventDispatcher core;
    platform::mvc::Injector injector;
    // Members are built in declaration order: timers needs the clock, and keepAlive needs timers,
    // server and core. Keep keepAlive after all of them.
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue timers;
    ConnectionKeepAlive keepAlive;
    int disconnects = 0;
    bool joined = false;
};

// Each boundary is tested from both sides. The check at 5000 ms is answered within the same
// advance, so the next one is due at 15000: still one check at 14999, two at 15000.
TEST(KeepAlive, AnsweredChecksFollowTheFirstDelayThenThePingInterval) {
    Fixture fixture;
    ASSERT_TRUE(fixture.joined);
    fixture.advance(4999);
    EXPECT_EQ(fixture.checksSent(), 0u) << "first check before T";
    fixture.advance(1);
    EXPECT_EQ(fixture.checksSent(), 1u) << "first check not at T = 5 s";
    fixture.advance(9999);
    EXPECT_EQ(fixture.checksSent(), 1u);
    fixture.advance(1);
    EXPECT_EQ(fixture.checksSent(), 2u) << "next check not P = 10 s after the answer";
    EXPECT_EQ(fixture.keepAlive.missCount(), 0);
    EXPECT_EQ(fixture.disconnects, 0);
}

TEST(KeepAlive, ThreeUnansweredChecksCloseTheConnectionOnSchedule) {
    struct Case {
        double timeout;
        double ping;
        // Each wait is two thirds of the one before, to the nearest millisecond: 8000, then 5333.3
        // as 5333, then 3555.6 as 3556.
        std::vector<std::int64_t> waits;  // ms from each check to the next event
    };
    const std::vector<Case> cases{
        {5, 10, {5000, 3333, 2222}},
        {8, 20, {8000, 5333, 3556}},
    };
    for (const Case& testCase : cases) {
        ConnectionKeepAlive::Timing timing;
        // Both lambdas refer to testCase, which lives in cases and so outlasts the fixture that
        // calls them.
        timing.timeoutSeconds = [&] { return testCase.timeout; };
        timing.pingSeconds = [&] { return testCase.ping; };
        Fixture fixture(timing);
        fixture.harness.game->withholdReplies("checkConnection");
        // The first check falls due after the timeout, not after the ping interval. Replies were
        // withheld before it, so this check already goes unanswered.
        fixture.advance(static_cast<std::int64_t>(testCase.timeout * 1000));
        ASSERT_EQ(fixture.checksSent(), 1u) << "timeout " << testCase.timeout;
        for (std::size_t i = 0; i < testCase.waits.size(); ++i) {
            // Stops one millisecond short: a wait of 3333 is probed at 3332, where the miss count
            // must still be i, and then at 3333.
            fixture.advance(testCase.waits[i] - 1);
            EXPECT_EQ(fixture.keepAlive.missCount(), static_cast<int>(i))
                << "miss counted early, wait " << i << ", timeout " << testCase.timeout;
            EXPECT_EQ(fixture.disconnects, 0);
            fixture.advance(1);
            // One check was sent before the loop, so after miss i + 1 the total is i + 2: two
            // checks after the first miss, three after the second. The third miss closes the
            // connection and sends nothing.
            if (i + 1 < testCase.waits.size()) {
                EXPECT_EQ(fixture.checksSent(), i + 2) << "retry not sent at once after a miss";
            }
        }
        EXPECT_EQ(fixture.disconnects, 1)
            << "connection not closed after three misses, timeout " << testCase.timeout;
        EXPECT_FALSE(fixture.server.isConnected());
        EXPECT_EQ(fixture.checksSent(), 3u);
        // A minute is longer than the 10 s and 20 s ping intervals of the two cases, so a loop
        // still running would show here.
        fixture.advance(60'000);
        EXPECT_EQ(fixture.checksSent(), 3u) << "the loop went on after the connection closed";
    }
}

// The first advance sends a check, and the second lets its 5 s timeout pass, which counts one miss
// and sends the retry.
TEST(KeepAlive, AnAnswerAfterAMissResetsTheCountAndWaitsThePingInterval) {
    Fixture fixture;
    fixture.harness.game->withholdReplies("checkConnection");
    fixture.advance(5000);
    fixture.advance(5000);
    ASSERT_EQ(fixture.keepAlive.missCount(), 1);
    ASSERT_EQ(fixture.checksSent(), 2u);
    // The late answer completes both waiting check requests at once.
    fixture.harness.game->releaseReplies("checkConnection");
    fixture.harness.game->push("checkConnection", {});
    fixture.harness.pollRounds(300);
    EXPECT_EQ(fixture.keepAlive.missCount(), 0);
    // This passes the 3333 ms that the retry would have been given, so it also shows that the
    // answer cancelled the pending miss.
    fixture.advance(9999);
    EXPECT_EQ(fixture.checksSent(), 2u);
    fixture.advance(1);
    EXPECT_EQ(fixture.checksSent(), 3u);
    EXPECT_EQ(fixture.disconnects, 0);
}

TEST(KeepAlive, ACheckThatFindsTheSocketClosedArmsNothing) {
    Fixture fixture;
    fixture.harness.game->dropConnection("1");
    fixture.harness.pollUntil([&] { return fixture.disconnects == 1; });
    fixture.keepAlive.start();  // as if the loop had been left armed
    // Exactly the default first delay, so the armed timer does fire. With the socket closed it
    // must send no request and leave no timer behind, neither for a retry nor for a miss.
    fixture.advance(5000);
    EXPECT_EQ(fixture.timers.pendingCount(), 0u);
    EXPECT_EQ(fixture.checksSent(), 0u);
}

TEST(AdminMessages, RestartingDisconnectsOtherTextsAlertOnlyOncePerRun) {
    Fixture fixture;
    bool warned = false;
    // The two callbacks read and set the warned flag, which lives outside the handler. The first
    // message sets it, and that is why the second raises no panel.
    online::commands::AdminMessageHandler handler(fixture.server, fixture.core,
                                                  {[&] { return warned; }, [&] { warned = true; }});
    std::vector<nlohmann::json> alerts;
    fixture.core.addEventListener(
        frame::core::events::UIEvent::ADD_PANEL,
        [&](platform::mvc::Event& event) { alerts.push_back(*event.dataAs<nlohmann::json>()); });
    fixture.harness.game->pushAdminMessage("admin_flooding");
    fixture.harness.game->pushAdminMessage("admin_second");
    fixture.harness.pollRounds(300);
    ASSERT_EQ(alerts.size(), 1u) << "a second administrator message must raise no alert";
    EXPECT_EQ(alerts[0]["title"]["key"], "admin_message_title");
    EXPECT_EQ(alerts[0]["message"]["key"], "admin_flooding");
    EXPECT_EQ(fixture.disconnects, 0);

    // The flag is already set by now, so this also shows that the restart text is acted on
    // regardless of it, and without a panel.
    fixture.harness.game->pushAdminMessage("Restarting...");
    EXPECT_TRUE(fixture.harness.pollUntil([&] { return fixture.disconnects == 1; }))
        << "\"Restarting...\" did not disconnect";
    EXPECT_EQ(alerts.size(), 1u);
}

}  // namespace
