// The login command against the local game server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/context/SetupMap.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/vos/PlayerVO.h"
#include "online/commands/LoginCommand.h"
#include "online/server/Server.h"
#include "online/server/ServerEvent.h"
#include "online_session/SessionTestSupport.h"
#include "platform/mvc/Injector.h"
#include "support/GameServerHarness.h"

namespace {

using frame::core::events::WorldEvent;
using online::commands::LoginCommand;
using online::server::Server;
using online::server::ServerEvent;
using test_support::GameServerHarness;

// Logs a player in through the login command and records what the command raises on the core
// dispatcher. The constructor sets the global salt, maps the dependencies, attaches the recording
// listeners and connects, while the login itself is left to each test through login(). Replies
// arrive only while the harness polls, but a line handed straight to the client's handleLine is
// handled before the call returns.
struct Fixture {
    explicit Fixture(const std::string& salt = test_support::TEST_SALT) {
        // The salt is static state shared by the tests in this process, so it has to be set before
        // a login and cleared again in the destructor. A value other than the server's makes the
        // login fail.
        frame::context::SetupMap::GAME_SERVER_SALT = salt;
        auto player = std::make_shared<frame::vos::PlayerVO>();
        player->userId = std::string("31337");
        model.player = player;
        injector.map<Server>(&server);
        injector.map<frame::core::commands::ServerTransport>(&server);
        injector.map<frame::models::GameModel>(&model);
        injector.map<platform::mvc::EventDispatcher>(&core);
        injector.map<online::session::SessionHooks>(&hooks);
        for (const char* type :
             {WorldEvent::GET_CURRENT_TIME, WorldEvent::LOAD_CONFIG, WorldEvent::GET_DB_INFO,
              frame::core::events::UIEvent::ADD_PANEL}) {
            core.addEventListener(type, [this](platform::mvc::Event& event) {
                raised.push_back(event.type());
                // Only JSON payloads are kept, so payloads can be shorter than raised and the two
                // must not be matched by index.
                if (const auto* json = event.dataAs<nlohmann::json>()) {
                    payloads.push_back(*json);
                }
            });
        }
        server.addEventListener(ServerEvent::DATA, [this](platform::mvc::Event& event) {
            // DATA carries other replies as well, so the command name is checked; a message
            // without one reads as an empty string and is not counted.
            if (event.dataAs<nlohmann::json>()->value("command", "") == "login") {
                ++loginReplies;
            }
        });
        harness.alsoPoll([this] { server.poll(); });
        server.connect("127.0.0.1", harness.port, "dunmore2", "Lobby");
        harness.pollUntil([this] { return server.isConnected(); });
    }
    ~Fixture() { frame::context::SetupMap::GAME_SERVER_SALT.clear(); }

    // Builds a new command for each call, as a command map would. The caller gets the pointer so
    // that it can still question an older command after a newer one has started.
    std::shared_ptr<LoginCommand> login() {
        auto command = std::make_shared<LoginCommand>();
        command->inject(injector);
        WorldEvent event(WorldEvent::LOGIN);
        command->execute(event);
        return command;
    }

    GameServerHarness harness;
    Server server;
    frame::models::GameModel model;
    platform::mvc::EventDispatcher core;
    platform::mvc::Injector injector;
    online::session::SessionHooks hooks = session_test::completeHooks();
    std::vector<std::string> raised;
    std::vector<nlohmann::json> payloads;
    int loginReplies = 0;
};

TEST(LoginCommand, LogsInAndRaisesTheThreeDataRequestsInOrderOnEachRoomList) {
    Fixture fixture;
    ASSERT_TRUE(fixture.server.isConnected());
    fixture.login();
    // The requests are triggered by the room list that follows a successful login, so they need
    // polling rather than being there when login() returns.
    ASSERT_TRUE(fixture.harness.pollUntil([&] { return fixture.raised.size() == 3; }))
        << "the room list did not raise the data requests";
    EXPECT_EQ(fixture.raised,
              (std::vector<std::string>{WorldEvent::GET_CURRENT_TIME, WorldEvent::LOAD_CONFIG,
                                        WorldEvent::GET_DB_INFO}));
    // The last payload belongs to GET_DB_INFO, the last of the three events, and names the player
    // set up in the fixture.
    EXPECT_EQ(fixture.payloads.back(), (nlohmann::json{{"userId", "31337"}}));
    EXPECT_NE(fixture.harness.game->sessionByName("31337"), nullptr) << "the server has no session";

    // A later room-list update repeats the three.
    fixture.server.client()->handleLine(
        R"({"kind":"roomList","rooms":[{"id":1,"name":"Lobby","maxUsers":9,"userCount":1}]})");
    // No polling is needed after handleLine: three requests from the login plus three from this
    // list make six.
    EXPECT_EQ(fixture.raised.size(), 6u);
}

TEST(LoginCommand, RefusedLoginShowsTheServersErrorAndRequestsNoData) {
    Fixture fixture("not-the-servers-salt");
    fixture.login();
    ASSERT_TRUE(fixture.harness.pollUntil([&] { return fixture.loginReplies == 1; }));
    // Comparing the whole list proves two things at once: one panel was raised, and none of the
    // three data requests.
    ASSERT_EQ(fixture.raised, (std::vector<std::string>{frame::core::events::UIEvent::ADD_PANEL}));
    // The title is an object with a text key, while the message is the server's own wording passed
    // on as a plain string.
    EXPECT_EQ(fixture.payloads[0]["title"]["key"], "err_title");
    EXPECT_EQ(fixture.payloads[0]["message"], "wrong password");
    EXPECT_TRUE(fixture.server.isConnected()) << "a refused login must leave the connection open";
}

TEST(LoginCommand, ANewLoginCommandSilencesThePreviousOne) {
    Fixture fixture;
    auto first = fixture.login();
    ASSERT_TRUE(fixture.harness.pollUntil([&] { return fixture.raised.size() == 3; }));
    auto second = fixture.login();
    // Holds as soon as the second command has executed, before any reply to it has been polled.
    EXPECT_FALSE(first->isListening());
    // The first login accounts for one reply, so two means the second was answered as well. Only
    // then is the record cleared, to leave just the effect of the list fed in below.
    fixture.harness.pollUntil([&] { return fixture.loginReplies == 2; });
    fixture.raised.clear();
    fixture.server.client()->handleLine(
        R"({"kind":"roomList","rooms":[{"id":1,"name":"Lobby","maxUsers":9,"userCount":1}]})");
    // Two listening commands would have raised six events here.
    EXPECT_EQ(fixture.raised.size(), 3u) << "only the latest login command may answer a room list";
}

}  // namespace
