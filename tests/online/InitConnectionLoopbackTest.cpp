// The connection command against the local game server, on a manual clock:
// connection, login, keep-alive, losses and administrator restarts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/context/SetupMap.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/vos/LaunchParams.h"
#include "frame/vos/PlayerVO.h"
#include "online/commands/CheckConnectionCommand.h"
#include "online/commands/ConnectionKeepAlive.h"
#include "online/commands/ConnectionLostDisplay.h"
#include "online/commands/InitConnectionCommand.h"
#include "online/commands/LoginCommand.h"
#include "online/server/Server.h"
#include "online/server/ServerEvent.h"
#include "online_session/SessionTestSupport.h"
#include "platform/mvc/Injector.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "support/GameServerHarness.h"

namespace {

using frame::core::events::WorldEvent;
using online::commands::InitConnectionCommand;
using online::server::Server;
using online::server::ServerEvent;
using test_support::GameServerHarness;

// Notes the static disconnect type at the moment of showing, so these tests also require the
// command to set the type before it calls show.
struct RecordingDisplay : online::commands::ConnectionLostDisplay {
    void show() override { shown.push_back(InitConnectionCommand::DISCONNECT_TYPE); }
    std::vector<std::string> shown;
};

// Joins the client side to a game server in the same process. Time passes only through advance,
// and messages travel only while the harness polls.
struct Fixture {
    explicit Fixture(std::vector<std::string> servers = {}) : timers(clock) {
        // The settings are static and shared by all tests, so they are reset here and again in the
        // destructor. The salt must be set after the reset, which would otherwise undo it.
        frame::context::SetupMap::resetDefaults();
        frame::context::SetupMap::GAME_SERVER_SALT = test_support::TEST_SALT;
        auto player = std::make_shared<frame::vos::PlayerVO>();
        player->userId = std::string("8080");
        model.player = player;
        auto launch = std::make_shared<frame::vos::LaunchParams>();
        // By default the second entry is a port other than the harness's; a test that finds the
        // harness port in use has shown that the first entry was chosen.
        launch->gameServers =
            servers.empty() ? std::vector<std::string>{"127.0.0.1:" + std::to_string(harness.port),
                                                       "127.0.0.1:1"}
                            : servers;
        model.launchParams = launch;
        // One object is mapped under two types, so commands that ask for the transport and
        // commands that ask for the server share the same connection.
        injector.map<Server>(&server);
        injector.map<frame::core::commands::ServerTransport>(&server);
        injector.map<frame::models::GameModel>(&model);
        injector.map<platform::mvc::EventDispatcher>(&core);
        injector.map<platform::runtime::TimerQueue>(&timers);
        injector.map<online::commands::ConnectionLostDisplay>(&display);
        injector.map<online::session::SessionHooks>(&hooks);
        // The command map's part: a fresh command per dispatch.
        mapCommand<online::commands::LoginCommand>(WorldEvent::LOGIN);
        mapCommand<online::commands::CheckConnectionCommand>(WorldEvent::CHECK_CONNECTION);
        server.addEventListener(ServerEvent::JOIN_ROOM, [this](platform::mvc::Event&) { ++joins; });
        // Polls the client along with the harness, so that waiting in a test moves both ends of
        // the connection.
        harness.alsoPoll([this] { server.poll(); });
    }
    ~Fixture() { frame::context::SetupMap::resetDefaults(); }

    // Each event of this type builds, injects and runs a new command. The local pointer ends with
    // the listener, so a command that waits for a reply has to keep itself alive.
    template <typename Command>
    void mapCommand(const char* type) {
        core.addEventListener(type, [this](platform::mvc::Event& event) {
            auto command = std::make_shared<Command>();
            command->inject(injector);
            command->execute(event);
        });
    }
    std::shared_ptr<InitConnectionCommand> start() {
        auto command = std::make_shared<InitConnectionCommand>();
        command->inject(injector);
        WorldEvent event(WorldEvent::INIT_CONNECTION);
        command->execute(event);
        return command;
    }
    // The order matters: the clock moves first, then due timers run against the new time, and the
    // polling afterwards carries whatever they sent to the server and back.
    void advance(std::int64_t ms) {
        clock.advance(ms);
        timers.runDue(clock.nowMs());
        harness.pollRounds(300);
    }
    // Counts the checks that reached the server, not those the client meant to send.
    std::size_t checks() const { return harness.game->journal().count("checkConnection"); }

    GameServerHarness harness;
    Server server;
    frame::models::GameModel model;
    platform::mvc::EventDispatcher core;
    platform::mvc::Injector injector;
    online::session::SessionHooks hooks = session_test::completeHooks();
    // Must be declared before the timer queue, which is constructed from it.
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue timers;
    RecordingDisplay display;
    int joins = 0;
};

TEST(InitConnection, ConnectsToTheFirstServerOnlyLogsInAndStartsTheKeepAlive) {
    Fixture fixture;
    fixture.start();
    ASSERT_TRUE(fixture.harness.pollUntil([&] { return fixture.joins == 1; }))
        << "did not log in and join";
    EXPECT_EQ(fixture.server.port(), fixture.harness.port);
    EXPECT_EQ(fixture.server.zone(), "dunmore2");
    EXPECT_EQ(fixture.server.defaultRoom(), "Lobby");
    EXPECT_EQ(InitConnectionCommand::DISCONNECT_TYPE, "");
    // The first check is due 5 seconds after login, and the next one 10 seconds after an answered
    // check.
    fixture.advance(5000);
    EXPECT_EQ(fixture.checks(), 1u);
    fixture.advance(10'000);
    EXPECT_EQ(fixture.checks(), 2u);
    EXPECT_TRUE(fixture.display.shown.empty());
}

TEST(InitConnection, WithheldCheckAnswersCloseTheConnectionAfterThreeMisses) {
    Fixture fixture;
    // Withheld before the start, so that not even the first check gets an answer.
    fixture.harness.game->withholdReplies("checkConnection");
    fixture.start();
    ASSERT_TRUE(fixture.harness.pollUntil([&] { return fixture.joins == 1; }));
    fixture.advance(5000);
    // The first check went out at 5000 ms. Each unanswered wait is two thirds of the one before:
    // 5000, then 5000 / 1.5 = 3333, then 3333 / 1.5 = 2222. Three checks are therefore sent, and
    // the third miss closes the connection.
    fixture.advance(5000);
    fixture.advance(3333);
    EXPECT_TRUE(fixture.server.isConnected()) << "closed before the third wait ran out";
    // Stops one millisecond short of the third wait of 2222, to pin the exact limit.
    fixture.advance(2221);
    EXPECT_TRUE(fixture.server.isConnected());
    fixture.advance(1);
    ASSERT_TRUE(fixture.harness.pollUntil([&] { return !fixture.display.shown.empty(); }));
    EXPECT_FALSE(fixture.server.isConnected());
    EXPECT_EQ(fixture.display.shown, (std::vector<std::string>{"connection_lost"}));
    EXPECT_EQ(fixture.checks(), 3u);
}

TEST(InitConnection, InitReplyTimingsAreReadWhenTimersAreArmed) {
    Fixture fixture;
    // Set after the fixture is built, since its constructor resets the defaults. The values are in
    // seconds: 8 puts the first check at 8000 ms, and 20 puts the next one 20000 ms later.
    frame::context::SetupMap::CONNECTION_CHECK_TIMEOUT = 8;
    frame::context::SetupMap::CONNECTION_CHECK_PING = 20;
    fixture.start();
    ASSERT_TRUE(fixture.harness.pollUntil([&] { return fixture.joins == 1; }));
    fixture.advance(7999);
    EXPECT_EQ(fixture.checks(), 0u);
    fixture.advance(1);
    EXPECT_EQ(fixture.checks(), 1u);
    fixture.advance(19'999);
    EXPECT_EQ(fixture.checks(), 1u);
    fixture.advance(1);
    EXPECT_EQ(fixture.checks(), 2u);
}

TEST(InitConnection, RestartingMessageDisconnectsAndShowsConnectionLost) {
    Fixture fixture;
    fixture.start();
    ASSERT_TRUE(fixture.harness.pollUntil([&] { return fixture.joins == 1; }));
    fixture.harness.game->pushAdminMessage("Restarting...");
    ASSERT_TRUE(fixture.harness.pollUntil([&] { return !fixture.display.shown.empty(); }));
    EXPECT_EQ(fixture.display.shown[0], "connection_lost");
    EXPECT_FALSE(fixture.server.isConnected());
    // A minute is far beyond the 5 seconds at which the first check would fall due, so a timer
    // left armed would have fired.
    fixture.advance(60'000);
    EXPECT_EQ(fixture.checks(), 0u) << "the keep-alive ran on after the loss";
}

TEST(InitConnection, FailedAttemptShowsUnableToLogin) {
    std::uint16_t closed;
    {
        asio::io_context io;
        // Binding to port 0 lets the system pick a free port. The acceptor closes at the end of
        // this block, leaving a port number with no listener behind it.
        asio::ip::tcp::acceptor probe(io, {asio::ip::address_v4::loopback(), 0});
        closed = probe.local_endpoint().port();
    }
    // Three ways to fail: a port nobody listens on, an entry without a port, and a port above the
    // limit of 65535.
    for (const std::string& entry : {"127.0.0.1:" + std::to_string(closed), std::string("no-port"),
                                     std::string("127.0.0.1:99999")}) {
        // The list holds this entry alone, so there is no second server that could hide the
        // failure.
        Fixture fixture({entry});
        fixture.start();
        ASSERT_TRUE(fixture.harness.pollUntil([&] { return !fixture.display.shown.empty(); }))
            << entry;
        EXPECT_EQ(fixture.display.shown[0], "unable_to_login") << entry;
    }
}

TEST(InitConnection, ANewConnectionCommandDestroysThePrevious) {
    Fixture fixture;
    // The test keeps this pointer to the end, so the first command must give up its listeners and
    // timers even though the object is still referenced.
    auto first = fixture.start();
    ASSERT_TRUE(fixture.harness.pollUntil([&] { return fixture.joins == 1; }));
    fixture.start();
    ASSERT_TRUE(fixture.harness.pollUntil([&] { return fixture.joins == 2; }));
    EXPECT_EQ(fixture.server.listenerCount(ServerEvent::CONNECTED), 1u)
        << "two live connection commands";
    // Had the first keep-alive survived, two checks would arrive after these 5 seconds.
    fixture.advance(5000);
    EXPECT_EQ(fixture.checks(), 1u) << "exactly one keep-alive loop must run";
}

}  // namespace
