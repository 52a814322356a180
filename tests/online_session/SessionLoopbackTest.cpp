// The whole session against the local game server on a manual clock: world
// start, login and the three data requests, the server clock, a lost
// connection and its recovery, and the account switch.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/context/SetupMap.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/commands/CheckConnectionCommand.h"
#include "online/commands/ConnectionLostDisplay.h"
#include "online/commands/GetCurrentTimeCommand.h"
#include "online/commands/InitCommand.h"
#include "online/commands/InitConnectionCommand.h"
#include "online/commands/LaunchTimerCommand.h"
#include "online/commands/LoginCommand.h"
#include "online/commands/ReLoginCommand.h"
#include "online/commands/ReconnectionCommand.h"
#include "online/server/PrivateMessage.h"
#include "online/server/Server.h"
#include "online/server/ServerEvent.h"
#include "online/session/SessionHooks.h"
#include "online/session/SessionIdentity.h"
#include "online_session/SessionTestSupport.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "services/account/UserEvent.h"
#include "support/GameServerHarness.h"

namespace {

using frame::core::events::WorldEvent;
using online::commands::InitCommand;
using online::commands::InitConnectionCommand;
using online::commands::ReLoginCommand;
using services::account::UserEvent;
using test_support::GameServerHarness;

// The local server reports this same second however long a test runs, so when the model's clock
// goes beyond it, the client's own timer has done the counting.
constexpr std::int64_t SERVER_SECONDS = 1'700'000'000;

// Stands in for the connection-lost panel. It copies DISCONNECT_TYPE at the moment of show(), so a
// test sees the reason that was set when the panel opened, and the length of the list tells how
// often it opened.
struct RecordingDisplay : online::commands::ConnectionLostDisplay {
    void show() override { shown.push_back(InitConnectionCommand::DISCONNECT_TYPE); }
    std::vector<std::string> shown;
};

// The stream is tested after the read: a file that could not be opened gives nullopt, while an
// empty file still gives an empty string.
std::optional<std::string> packagedConfig() {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/config/config.xml");
    std::stringstream text;
    text << file.rdbuf();
    return file ? std::optional<std::string>(text.str()) : std::nullopt;
}

// Wires the real commands, the client connection and the local server together, with time moved
// only by hand. A test dispatches an event on the core, polls until the effect arrives, then reads
// the model, the server's journal or the counters that the hooks fill. LOAD_CONFIG and GET_DB_INFO
// have no command mapped here, so the chain after a login ends in the recorder.
struct Fixture {
    Fixture()
        : harness([](server::game::GameServerConfig& config) {
              config.nowSeconds = [] { return SERVER_SECONDS; };
          }),
          timers(clock) {
        frame::context::SetupMap::resetDefaults();
        // Set after resetDefaults, so that the reset cannot undo it.
        frame::context::SetupMap::GAME_SERVER_SALT = test_support::TEST_SALT;
        InitCommand::resetStatics();
        // Reads harness.port, so the harness has to be constructed by this point.
        setUser("8080");
        // One Server object is mapped under two types, so a command that asks for the transport
        // and one that asks for the server share the same connection.
        injector.map<online::server::Server>(&server);
        injector.map<frame::core::commands::ServerTransport>(&server);
        injector.map<frame::models::GameModel>(&model);
        injector.map<platform::mvc::EventDispatcher>(&core);
        injector.map<platform::runtime::TimerQueue>(&timers);
        injector.map<online::commands::ConnectionLostDisplay>(&display);
        injector.map<online::session::SessionHooks>(&hooks);
        // Answers before it returns, so the configuration step adds no waiting to a start.
        hooks.loadXml = [](const std::string&,
                           std::function<void(std::optional<std::string>)> done) {
            done(packagedConfig());
        };
        hooks.isFBConnected = [] { return false; };
        hooks.storedLocale = [] { return std::nullopt; };
        // The main class's reconnect ends, like the account's init call, in the user-loaded notice.
        hooks.reconnect = [this] {
            ++reconnects;
            core.dispatchEvent(UserEvent(UserEvent::USER_LOADED));
        };
        hooks.loginUser = [this] { ++socialLogins; };
        hooks.lobbyComplete = [] { return true; };
        hooks.showConnectLoader = [this](bool show) { loader.push_back(show); };
        hooks.recordFunnel = [this](const std::string& step) { funnel.push_back(step); };
        hooks.startStatCalls = [this] { ++statStarts; };
        hooks.showDeveloperTool = [this] { ++developerTools; };
        hooks.chatReceived = [this](const online::server::PrivateMessage& message) {
            chat.push_back(message.text);
        };

        using namespace online::commands;
        using session_test::mapCommand;
        // Each mapping lives as long as its subscription in the bag. The commands listen at
        // priority -100, so the recorder has stored an event before its command runs and raises
        // further ones.
        mapped.add(mapCommand<InitCommand>(core, injector, WorldEvent::INIT));
        mapped.add(mapCommand<InitConnectionCommand>(core, injector, WorldEvent::INIT_CONNECTION));
        mapped.add(mapCommand<LoginCommand>(core, injector, WorldEvent::LOGIN));
        mapped.add(mapCommand<GetCurrentTimeCommand>(core, injector, WorldEvent::GET_CURRENT_TIME));
        mapped.add(mapCommand<LaunchTimerCommand>(core, injector, WorldEvent::LAUNCH_TIMER));
        mapped.add(
            mapCommand<CheckConnectionCommand>(core, injector, WorldEvent::CHECK_CONNECTION));
        mapped.add(mapCommand<ReconnectionCommand>(core, injector, WorldEvent::RECONNECTION));
        mapped.add(mapCommand<ReLoginCommand>(core, injector, WorldEvent::RE_LOGIN));
        // Each polling round of the harness also polls the client. Without this the client would
        // not read its replies while a test waits in pollUntil or advance.
        harness.alsoPoll([this] { server.poll(); });
    }
    // The commands keep static state that would outlive this fixture and reach the next test. The
    // body of a destructor runs before the members are destroyed, so the commands are stopped
    // while the timers, the core and the server still exist.
    ~Fixture() {
        online::commands::LaunchTimerCommand::stopClock();
        online::commands::ReconnectionCommand::stopRunning();
        ReLoginCommand::stopRunning();
        InitCommand::resetStatics();
        online::session::SessionIdentity::reset();
        frame::context::SetupMap::resetDefaults();
    }
    // What the load controller does with each init reply.
    void setUser(const std::string& userId) {
        InitCommand::setLaunchParams(
            {{"gameServers", {"127.0.0.1:" + std::to_string(harness.port)}}, {"locale", "en"}},
            userId);
    }
    // Moves the clock in a single jump, runs what has become due, and only then lets the network
    // work. No reply can arrive between two timers that fall due within one call, so five calls of
    // 1000 are not the same as one call of 5000.
    void advance(std::int64_t ms) {
        clock.advance(ms);
        timers.runDue(clock.nowMs());
        harness.pollRounds(300);
    }
    // GET_DB_INFO is the last of the three requests after a login, so its arrival means the other
    // two have been raised. The recorder is not cleared between logins: a second login is awaited
    // with rounds = 2, not 1.
    bool dataRequestsReached(std::size_t rounds) {
        return harness.pollUntil([&] { return recorder.count(WorldEvent::GET_DB_INFO) >= rounds; });
    }
    // Counts in the server's journal, so a login is seen only once it has arrived there. An entry
    // without a name is read as "" and matches no real user id.
    std::size_t logins(const std::string& name) const {
        std::size_t count = 0;
        for (const auto& entry : harness.game->journal().entries()) {
            if (entry.kind == "login" && entry.params.value("name", "") == name) {
                ++count;
            }
        }
        return count;
    }
    // Counts requests, not answers: a check whose reply is withheld is included.
    std::size_t checks() const { return harness.game->journal().count("checkConnection"); }

    // Members are built in this order and destroyed in reverse. The harness comes first because
    // the constructor needs its port, and the clock must stay above the timers that are built on
    // it.
    GameServerHarness harness;
    online::server::Server server;
    frame::models::GameModel model;
    platform::mvc::EventDispatcher core;
    platform::mvc::Injector injector;
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue timers;
    RecordingDisplay display;
    // Fills every hook before the constructor body replaces the ones that these tests watch.
    online::session::SessionHooks hooks = session_test::completeHooks();
    int reconnects = 0;
    int socialLogins = 0;
    int statStarts = 0;
    int developerTools = 0;
    std::vector<std::string> funnel;
    std::vector<std::string> chat;
    std::vector<bool> loader;
    session_test::EventRecorder recorder{
        core, {WorldEvent::GET_CURRENT_TIME, WorldEvent::LOAD_CONFIG, WorldEvent::GET_DB_INFO}};
    // Declared last and so destroyed first: the mappings end before the core and the injector that
    // their listeners use.
    platform::bind::SubscriptionBag mapped;
};

TEST(SessionLoopback, StartLogsInAsksForTimeConfigAndUserInOrderAndRunsTheServerClock) {
    Fixture fixture;
    // Matches the id given by the fixture's setUser and must be set before INIT, since the start
    // decides whether the developer tool is shown.
    frame::context::SetupMap::USER_DEVELOPER = {"8080"};
    fixture.core.dispatchEvent(WorldEvent(WorldEvent::INIT));
    ASSERT_TRUE(fixture.dataRequestsReached(1)) << "no data requests after the login";
    EXPECT_EQ(fixture.funnel, (std::vector<std::string>{"initServiceStart"}));
    EXPECT_EQ(fixture.statStarts, 1) << "the accepted login did not start the online statistics";
    EXPECT_EQ(fixture.developerTools, 1) << "a developer id got no connection-check tool";
    EXPECT_EQ(fixture.recorder.types(),
              (std::vector<std::string>{WorldEvent::GET_CURRENT_TIME, WorldEvent::LOAD_CONFIG,
                                        WorldEvent::GET_DB_INFO}));
    EXPECT_EQ(*fixture.recorder.last(WorldEvent::GET_DB_INFO)->dataAs<nlohmann::json>(),
              (nlohmann::json{{"userId", "8080"}}));
    EXPECT_EQ(fixture.logins("8080"), 1u);

    // The request was raised with the login, but its reply still has to travel, so the model is
    // polled rather than read at once.
    ASSERT_TRUE(fixture.harness.pollUntil([&] {
        return fixture.model.currentServerTime.get() == SERVER_SECONDS;
    })) << "the clock did not follow getCurrentTime";
    const auto& entries = fixture.harness.game->journal().entries();
    auto request = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
        return entry.command == "getCurrentTime";
    });
    ASSERT_NE(request, entries.end());
    EXPECT_EQ(request->params,
              (nlohmann::json{{"session", online::session::SessionIdentity::session}}));
    // The comparison above would also hold if both sides were empty, so the session is checked on
    // its own.
    EXPECT_FALSE(online::session::SessionIdentity::session.empty());

    // The server's time stands still, so three steps of one second must be counted locally:
    // 1,700,000,000 becomes 1,700,000,003.
    fixture.advance(1000);
    fixture.advance(1000);
    fixture.advance(1000);
    EXPECT_EQ(fixture.model.currentServerTime.get(), SERVER_SECONDS + 3);
}

TEST(SessionLoopback, AStartWithoutGameServersOffersTheRecovery) {
    Fixture fixture;
    // Replaces the address that the fixture's constructor had set, and must do so before INIT
    // reads it.
    InitCommand::setLaunchParams({{"gameServers", nlohmann::json::array()}}, "8080");
    fixture.core.dispatchEvent(WorldEvent(WorldEvent::INIT));
    // Nothing is polled in this test, so the panel has to open within the dispatch itself. Its
    // reason differs from the "connection_lost" of a connection that had been up.
    EXPECT_EQ(fixture.display.shown, (std::vector<std::string>{"unable_to_login"}));
    EXPECT_EQ(fixture.harness.game->connectionCount(), 0u);
}

TEST(SessionLoopback, TheConnectionHandlesPushesAndHandsPrivateMessagesToTheChat) {
    Fixture fixture;
    fixture.core.dispatchEvent(WorldEvent(WorldEvent::INIT));
    ASSERT_TRUE(fixture.dataRequestsReached(1));
    // Travels the whole way from the server to the model. The payload is JSON held in a string,
    // and "opponent": false makes it the player's own score.
    fixture.harness.game->push("score", {"ok", R"({"opponent":false,"score":120})", std::nullopt});
    ASSERT_TRUE(fixture.harness.pollUntil([&] { return fixture.model.playerScore.get() == 120; }))
        << "the pushed score did not reach the model";
    EXPECT_DOUBLE_EQ(fixture.model.pointsDelta.get(), 120);

    // Raised directly on the client's Server, so this part covers only the step from the event to
    // the chat hook, not the parsing of a message from the network.
    fixture.server.dispatchEvent(
        online::server::ServerEvent(online::server::ServerEvent::PRIVATE_MESSAGE,
                                    online::server::PrivateMessage{"good luck", 2, "2", 5}));
    EXPECT_EQ(fixture.chat, (std::vector<std::string>{"good luck"}));
}

TEST(SessionLoopback, ALostConnectionShowsThePanelAndItsRecoveryLogsInAgain) {
    enum class Loss { WithheldChecks, Restarting, ServerDrop };
    // Each kind of loss gets a fresh fixture, so counts, timers and static state start again from
    // nothing.
    for (Loss loss : {Loss::WithheldChecks, Loss::Restarting, Loss::ServerDrop}) {
        SCOPED_TRACE(static_cast<int>(loss));
        Fixture fixture;
        if (loss == Loss::WithheldChecks) {
            // Set before the start, so that even the first check stays unanswered.
            fixture.harness.game->withholdReplies("checkConnection");
        }
        fixture.core.dispatchEvent(WorldEvent(WorldEvent::INIT));
        ASSERT_TRUE(fixture.dataRequestsReached(1));

        switch (loss) {
            case Loss::WithheldChecks:
                // The waits shrink by a third after the first miss: 5000 * 2/3 is 3333.3, hence
                // 3334, and two thirds of that is 2222.7, hence 2223. Rounding up makes each step
                // just long enough for the next check to fall due.
                fixture.advance(5000);  // first check
                fixture.advance(5000);  // first miss, second check
                fixture.advance(3334);  // second miss, third check
                EXPECT_TRUE(fixture.server.isConnected()) << "closed before the third miss";
                fixture.advance(2223);  // third miss: closed
                EXPECT_EQ(fixture.checks(), 3u);
                // The recovered connection sends checks of its own, which need answers again, or
                // it would be lost in the same way.
                fixture.harness.game->releaseReplies("checkConnection");
                break;
            case Loss::Restarting:
                // The server stays up here: the text of the message alone has to make the client
                // give up the connection.
                fixture.harness.game->pushAdminMessage("Restarting...");
                break;
            case Loss::ServerDrop:
                fixture.harness.game->dropConnection("8080");
                break;
        }
        // With withheld checks the panel is already up by now; the other two losses still have to
        // reach the client through the polling.
        ASSERT_TRUE(fixture.harness.pollUntil([&] { return !fixture.display.shown.empty(); }))
            << "no connection-lost panel";
        EXPECT_EQ(fixture.display.shown, (std::vector<std::string>{"connection_lost"}));
        EXPECT_FALSE(fixture.server.isConnected());

        // The panel's OK.
        fixture.core.dispatchEvent(WorldEvent(WorldEvent::RECONNECTION));
        EXPECT_FALSE(fixture.model.launchParams.get()) << "the recovery kept the launch parameters";
        // Tests both sides of the limit: nothing at 1999 ms, the reconnect at exactly 2000 ms.
        fixture.advance(1999);
        EXPECT_EQ(fixture.reconnects, 0);
        fixture.advance(1);
        EXPECT_EQ(fixture.reconnects, 1);
        ASSERT_TRUE(fixture.dataRequestsReached(2)) << "the recovery did not log in again";
        EXPECT_EQ(fixture.logins("8080"), 2u);
        EXPECT_EQ(fixture.recorder.count(WorldEvent::GET_CURRENT_TIME), 2u);
        EXPECT_TRUE(fixture.model.launchParams.get()) << "the restart built no launch parameters";
        // The loader has been shown once and not yet hidden; the matching false comes only after
        // the checks below have run.
        EXPECT_EQ(fixture.loader, (std::vector<bool>{true}));

        // The starting count depends on the loss, as withheld checks have already left three in
        // the journal, so only the difference is compared.
        const std::size_t checksBefore = fixture.checks();
        // Five steps add up to the 5000 ms of one check, and the polling after each lets replies
        // in between.
        for (int second = 0; second < 5; ++second) {
            fixture.advance(1000);
        }
        EXPECT_EQ(fixture.checks(), checksBefore + 1) << "no keep-alive on the new connection";
        EXPECT_EQ(fixture.loader, (std::vector<bool>{true, false})) << "the loader stayed up";
        EXPECT_EQ(fixture.display.shown.size(), 1u);
    }
}

TEST(SessionLoopback, AnAccountSwitchClosesTheConnectionSilentlyAndLogsInAsTheNewUser) {
    Fixture fixture;
    fixture.core.dispatchEvent(WorldEvent(WorldEvent::INIT));
    ASSERT_TRUE(fixture.dataRequestsReached(1));
    // Seeded so that the empty map at the end shows the switch has cleared it.
    fixture.model.cachedLeaderboard = std::map<std::string, nlohmann::json>{{"daily", {}}};

    // The switch goes in stages: RE_LOGIN asks for the social login, USER_DO_LOGIN sets
    // DOING_LOGIN, and USER_LOADED brings the new login. The new user has to be set before
    // USER_LOADED, or the login would go out as "8080" again.
    fixture.core.dispatchEvent(WorldEvent(WorldEvent::RE_LOGIN));
    EXPECT_EQ(fixture.socialLogins, 1);
    fixture.core.dispatchEvent(UserEvent(UserEvent::USER_DO_LOGIN));
    EXPECT_TRUE(ReLoginCommand::DOING_LOGIN);
    // The account's init call for the social account, then its notice.
    fixture.setUser("9090");
    fixture.core.dispatchEvent(UserEvent(UserEvent::USER_LOADED));

    ASSERT_TRUE(fixture.dataRequestsReached(2)) << "the switch did not log in again";
    EXPECT_EQ(fixture.developerTools, 0) << "an ordinary player got the developer tool";
    EXPECT_TRUE(fixture.display.shown.empty()) << "the switch showed the connection-lost panel";
    EXPECT_FALSE(ReLoginCommand::DOING_LOGIN);
    EXPECT_EQ(fixture.logins("9090"), 1u);
    EXPECT_EQ(*fixture.recorder.last(WorldEvent::GET_DB_INFO)->dataAs<nlohmann::json>(),
              (nlohmann::json{{"userId", "9090"}}));
    EXPECT_EQ(fixture.model.player.get()->userId.get(), "9090");
    EXPECT_TRUE(fixture.model.cachedLeaderboard.get().empty());

    // By four seconds after the new login the loader is down and the switch has ended. The polling
    // between the two calls lets replies arrive before the last second passes.
    fixture.advance(3000);
    fixture.advance(1000);
    EXPECT_EQ(fixture.loader, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ReLoginCommand::isRunning());
}

}  // namespace
