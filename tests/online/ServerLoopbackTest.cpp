// The game-server wrapper and the request base against the local game server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/core/commands/AbstractServerCommand.h"
#include "frame/core/events/WorldEvent.h"
#include "online/commands/LoginCredentials.h"
#include "online/server/PrivateMessage.h"
#include "online/server/Server.h"
#include "online/server/ServerCommands.h"
#include "online/server/ServerEvent.h"
#include "platform/debug/Log.h"
#include "platform/mvc/Injector.h"
#include "services/tracking/RequestsLogger.h"
#include "support/GameServerHarness.h"

namespace {

using online::server::Server;
using online::server::ServerEvent;
using test_support::GameServerHarness;
using test_support::passwordFor;

// Records the events of a Server so that tests can wait for them and inspect them after the fact.
// Each event adds its type to one list, and its payload, if it has one of three known kinds, to
// the list for that kind. Fixture ties one recorder to one client and polls both ends until a
// wanted count is reached; tests with a second client give it a recorder of its own. The listeners
// hold the recorder's address, so it must stay where it was built.
struct Recorder {
    explicit Recorder(Server& server) {
        for (const char* type :
             {ServerEvent::CONNECTED, ServerEvent::CONNECTION_ERROR, ServerEvent::DISCONNECTED,
              ServerEvent::LOGGED_IN, ServerEvent::LOGIN_FAILED, ServerEvent::ROOMS_LIST_UPDATED,
              ServerEvent::JOIN_ROOM, ServerEvent::JOIN_ROOM_ERROR, ServerEvent::DATA,
              ServerEvent::PRIVATE_MESSAGE, ServerEvent::ADMIN_MESSAGE}) {
            server.addEventListener(type, [this](platform::mvc::Event& event) {
                types.push_back(event.type());
                // The payload lists grow independently of types, so the same index in two lists
                // need not mean the same event.
                if (auto* json = event.dataAs<nlohmann::json>()) {
                    data.push_back(*json);
                }
                if (auto* text = event.dataAs<std::string>()) {
                    texts.push_back(*text);
                }
                if (auto* message = event.dataAs<online::server::PrivateMessage>()) {
                    privateMessages.push_back(*message);
                }
            });
        }
    }
    std::size_t count(const std::string& type) const {
        return static_cast<std::size_t>(std::count(types.begin(), types.end(), type));
    }
    // Counts DATA messages by command name. A message without a command counts as an empty name
    // instead of throwing.
    std::size_t messages(const std::string& command) const {
        return static_cast<std::size_t>(std::count_if(
            data.begin(), data.end(),
            [&](const auto& message) { return message.value("command", "") == command; }));
    }
    std::vector<std::string> types;
    std::vector<nlohmann::json> data;
    std::vector<std::string> texts;
    std::vector<online::server::PrivateMessage> privateMessages;
};

struct Fixture {
    // The recorder registers on the server in its constructor, so server has to stay declared
    // before it.
    Fixture() : recorder(server) {
        harness.alsoPoll([this] { server.poll(); });
    }
    // The count is a total since the fixture was built, not since this call. To wait for a second
    // connection a test asks for 2; asking for 1 would succeed at once on the first.
    bool waitFor(const std::string& type, std::size_t count = 1) {
        return harness.pollUntil([&] { return recorder.count(type) >= count; });
    }
    bool waitForMessage(const std::string& command, std::size_t count = 1) {
        return harness.pollUntil([&] { return recorder.messages(command) >= count; });
    }
    // Returns void because ASSERT_TRUE requires it. A failed step ends this helper only, not the
    // test that called it. The steps must follow this order, since the login needs an open
    // connection and the room list and join come after it.
    void loginAs(const std::string& userId) {
        server.connect("127.0.0.1", harness.port, "dunmore2", "Lobby");
        ASSERT_TRUE(waitFor(ServerEvent::CONNECTED)) << "not connected";
        server.login(userId, passwordFor(userId));
        ASSERT_TRUE(waitFor(ServerEvent::ROOMS_LIST_UPDATED)) << "no room list";
        ASSERT_TRUE(waitFor(ServerEvent::JOIN_ROOM)) << "auto-join did not join";
    }
    GameServerHarness harness;
    Server server;
    Recorder recorder;
};

// The smallest request command that can run: the base class does the sending and waiting, and this
// one supplies the name and keeps the data of each reply.
class CurrentTimeCommand : public frame::core::commands::AbstractServerCommand {
public:
    std::vector<nlohmann::json> results;

protected:
    std::string command() const override {
        return online::server::ServerCommands::GET_CURRENT_TIME;
    }
    // The reply is const, so the lookup cannot add a missing key: data has to be present in it.
    void handleResult(const nlohmann::json& reply) override { results.push_back(reply["data"]); }
};

TEST(ServerLoopback, LoginRaisesConnectedLoggedInRoomListAndTheLoginReplyAsData) {
    Fixture fixture;
    platform::net::GameClient* published = nullptr;
    // Set before loginAs, because the client is handed over when connecting creates it and a later
    // reuse is not announced.
    fixture.server.setClientPublisher(
        [&](platform::net::GameClient* client) { published = client; });
    // Empties the traffic log first, so the flush further down returns only what this login wrote.
    services::tracking::RequestsLogger::flush();
    fixture.loginAs("1234567890123");
    EXPECT_EQ(fixture.recorder.count(ServerEvent::LOGGED_IN), 1u);
    // loginAs waits for events but not for the login reply as data, so that is awaited separately.
    ASSERT_TRUE(fixture.waitForMessage("login"));
    EXPECT_EQ(fixture.server.rooms().size(), 1u);
    EXPECT_EQ(fixture.server.username(), "1234567890123");
    ASSERT_NE(fixture.server.client(), nullptr);
    EXPECT_EQ(published, fixture.server.client()) << "the new client was not published";
    const std::string traffic = services::tracking::RequestsLogger::flush();
    EXPECT_NE(traffic.find("[LOG IN]"), std::string::npos) << "the login was not logged";
    // passwordFor gives the same value that loginAs sent, so the search is for the exact text that
    // must stay out of the log.
    EXPECT_EQ(traffic.find(passwordFor("1234567890123")), std::string::npos)
        << "the password reached the traffic log";
}

TEST(ServerLoopback, CredentialsOfTheClientRecipeAreAcceptedByTheServer) {
    for (auto guest : {online::commands::GuestRegistration::None,
                       online::commands::GuestRegistration::Registered}) {
        // A new server and client for each variant, so the counts start at zero and the second
        // login cannot pass on the first one's events.
        Fixture fixture;
        fixture.server.connect("127.0.0.1", fixture.harness.port, "dunmore2", "Lobby");
        ASSERT_TRUE(fixture.waitFor(ServerEvent::CONNECTED));
        auto credentials =
            online::commands::LoginCredentials::make("4455", guest, test_support::TEST_SALT);
        fixture.server.login(credentials.name, credentials.password);
        ASSERT_TRUE(fixture.waitForMessage("login"));
        EXPECT_EQ(fixture.recorder.data.back()["code"], "ok") << credentials.name;
        EXPECT_EQ(fixture.recorder.count(ServerEvent::LOGGED_IN), 1u) << credentials.name;
    }
}

// A refusal is reported twice, as a LOGIN_FAILED event and as a login message with an error code,
// and it does not close the connection.
TEST(ServerLoopback, WrongPasswordIsLoginFailedAndAnErrorLoginReply) {
    Fixture fixture;
    fixture.server.connect("127.0.0.1", fixture.harness.port, "dunmore2", "Lobby");
    ASSERT_TRUE(fixture.waitFor(ServerEvent::CONNECTED));
    fixture.server.login("1", "1&00000000000000000000000000000000");
    ASSERT_TRUE(fixture.waitFor(ServerEvent::LOGIN_FAILED));
    ASSERT_TRUE(fixture.waitForMessage("login"));
    const nlohmann::json& reply = fixture.recorder.data.back();
    EXPECT_EQ(reply["code"], "error");
    EXPECT_EQ(reply["error"], "wrong password");
    EXPECT_TRUE(fixture.server.isConnected());
}

TEST(ServerLoopback, RequestCommandRoundTripThroughTheRealWrapper) {
    Fixture fixture;
    fixture.loginAs("1");
    platform::mvc::Injector injector;
    // The same object is mapped under its own type and under the transport interface, so a class
    // can ask for either.
    injector.map<Server>(&fixture.server);
    injector.map<frame::core::commands::ServerTransport>(&fixture.server);
    auto command = std::make_shared<CurrentTimeCommand>();
    command->inject(injector);
    frame::core::events::WorldEvent event(frame::core::events::WorldEvent::GET_CURRENT_TIME,
                                          nlohmann::json{{"session", "18C"}});
    command->execute(event);
    // execute only sends the request; the reply comes in through polling, and the command stops
    // waiting once it has been handled.
    ASSERT_TRUE(fixture.harness.pollUntil([&] { return !command->isWaiting(); })) << "no reply";
    ASSERT_EQ(command->results.size(), 1u);
    EXPECT_TRUE(command->results[0].is_number_integer());
    // The event's JSON becomes the request's parameters. Nothing is sent after this request, so it
    // is the journal's last entry.
    EXPECT_EQ(fixture.harness.game->journal().entries().back().params["session"], "18C");
}

// Waiting requests are matched by command name alone, so a message the server sends unasked
// finishes a request of that name just as a reply would.
TEST(ServerLoopback, PushOfAWaitedNameCompletesTheWaitingCommand) {
    Fixture fixture;
    fixture.loginAs("1");
    fixture.harness.game->withholdReplies("getCurrentTime");
    platform::mvc::Injector injector;
    injector.map<Server>(&fixture.server);
    injector.map<frame::core::commands::ServerTransport>(&fixture.server);
    auto command = std::make_shared<CurrentTimeCommand>();
    command->inject(injector);
    frame::core::events::WorldEvent event(frame::core::events::WorldEvent::GET_CURRENT_TIME);
    command->execute(event);
    // Gives a reply the time to arrive, so that still waiting afterwards means it was held back
    // and not merely slow.
    fixture.harness.pollRounds(200);
    EXPECT_TRUE(command->isWaiting());
    fixture.harness.game->releaseReplies("getCurrentTime");
    fixture.harness.game->push("getCurrentTime", {"ok", 77, std::nullopt});
    ASSERT_TRUE(fixture.harness.pollUntil([&] { return !command->isWaiting(); }));
    // 77 is the pushed value, which shows that the push and not a normal time reply completed the
    // command.
    EXPECT_EQ(command->results.at(0), 77);
}

TEST(ServerLoopback, RoomUpdateKeepsOnlyThatRoomKeyedByIdAndJoinsIt) {
    Fixture fixture;
    fixture.loginAs("1");
    std::int64_t game = 0;
    for (int i = 0; i < 4; ++i) {
        game = fixture.harness.game->createRoom("Game", true, 2);
    }
    // The lobby has id 1, so the four new rooms get 2 to 5 and the last one returned is 5.
    ASSERT_EQ(game, 5);
    // The room travels as comma-separated text with the id first and the name second.
    fixture.harness.game->push(
        "roomUpdate",
        {"ok", std::to_string(game) + ",Game,2,0,true,false,true,false", std::nullopt});
    // The total includes the automatic join made during loginAs.
    ASSERT_TRUE(fixture.waitFor(ServerEvent::JOIN_ROOM, 3)) << "the pushed room was not joined";
    // The lobby from the login is gone: the update replaces the room list instead of adding to it.
    ASSERT_EQ(fixture.server.rooms().size(), 1u);
    EXPECT_EQ(fixture.server.rooms().begin()->first, 5);
    EXPECT_EQ(fixture.server.client()->currentRoom()->id, 5);
    EXPECT_EQ(fixture.recorder.messages("roomUpdate"), 1u)
        << "the room update is raised as data too";
}

// Rooms are looked up by id and not stored at that position, so even the largest 64-bit id costs a
// single entry. A negative id and a text with too few fields change nothing, yet all three are
// still raised as data.
TEST(ServerLoopback, RoomUpdateWithAHugeOrBadIdAllocatesNothingAndRaisesData) {
    const std::vector<std::string> updates{
        "9223372036854775807,Far,2,0,true,false,true,false",
        "-3,Bad,2,0,true,false,true,false",
        "7,Short",
    };
    Fixture fixture;
    fixture.loginAs("1");
    for (std::size_t i = 0; i < updates.size(); ++i) {
        fixture.harness.game->push("roomUpdate", {"ok", updates[i], std::nullopt});
        // The total rises by one for each update, so i + 1 waits for the current one.
        ASSERT_TRUE(fixture.waitForMessage("roomUpdate", i + 1)) << updates[i];
        EXPECT_EQ(fixture.server.rooms().size(), 1u) << updates[i];
    }
    // Checked after the loop: the first update's room is still the one held, so the two bad
    // updates neither replaced nor removed it.
    EXPECT_EQ(fixture.server.rooms().begin()->first, 9223372036854775807LL);
    EXPECT_TRUE(fixture.server.isConnected());
}

TEST(ServerLoopback, ObjectMessagesOtherThanMoveAndUndoAreDropped) {
    Fixture fixture;
    Server other;
    Recorder otherRecorder(other);
    // Without this the second client would never see its own connection or messages, as the
    // fixture polls only its own server object.
    fixture.harness.alsoPoll([&] { other.poll(); });
    fixture.loginAs("1");
    other.connect("127.0.0.1", fixture.harness.port, "dunmore2", "Lobby");
    ASSERT_TRUE(fixture.harness.pollUntil(
        [&] { return otherRecorder.count(ServerEvent::CONNECTED) == 1; }));
    other.login("2", passwordFor("2"));
    // Both clients have to be in the lobby before anything is sent, or there would be nobody to
    // receive it.
    ASSERT_TRUE(fixture.harness.pollUntil(
        [&] { return otherRecorder.count(ServerEvent::JOIN_ROOM) == 1; }));

    // The unwanted message goes first on purpose. One connection keeps its order, so once the move
    // has arrived a forwarded chat would have arrived too, and a count of zero is meaningful
    // without a further wait.
    fixture.server.sendObject("chat", {{"text", "x"}});
    fixture.server.sendObject("move", {{"from", 3}});
    ASSERT_TRUE(fixture.harness.pollUntil([&] { return otherRecorder.messages("move") == 1; }));
    EXPECT_EQ(otherRecorder.messages("chat"), 0u);
    const nlohmann::json& move = otherRecorder.data.back();
    EXPECT_EQ(nlohmann::json::parse(move["data"].get<std::string>())["from"], 3)
        << "data is the JSON text of the parameters";
}

// Lines are fed straight to the client, so no polling is needed. The first has the sender id of
// the logged-in user and is dropped as an echo. The sender id 4294967298 is 2^32 + 2: cut to 32
// bits it would become 2, a plausible sender, so it must be refused and not narrowed. The negative
// room id and the 70,000-character text are refused as well, which leaves one message.
TEST(ServerLoopback, OwnPrivateMessageEchoIsDroppedOthersAreRaisedWithSenderAndRoom) {
    Fixture fixture;
    fixture.loginAs("1");
    auto* client = fixture.server.client();
    client->handleLine(
        R"({"kind":"privateMessage","text":"mine","roomId":1,"sender":{"id":1,"name":"1"}})");
    client->handleLine(
        R"({"kind":"privateMessage","text":"theirs","roomId":3,"sender":{"id":2,"name":"2"}})");
    // Ids the game model cannot hold, and a text over the wire's limit.
    client->handleLine(
        R"({"kind":"privateMessage","text":"a","roomId":3,"sender":{"id":4294967298,"name":"2"}})");
    client->handleLine(
        R"({"kind":"privateMessage","text":"b","roomId":-5,"sender":{"id":2,"name":"2"}})");
    client->handleLine(R"({"kind":"privateMessage","text":")" + std::string(70'000, 'x') +
                       R"(","roomId":3,"sender":{"id":2,"name":"2"}})");
    ASSERT_EQ(fixture.recorder.count(ServerEvent::PRIVATE_MESSAGE), 1u);
    const online::server::PrivateMessage& message = fixture.recorder.privateMessages.back();
    EXPECT_EQ(message.text, "theirs");
    EXPECT_EQ(message.senderId, 2);
    EXPECT_EQ(message.senderName, "2");
    EXPECT_EQ(message.roomId, 3);
}

// The payload is a plain string, so it lands in the recorder's texts and not in data.
TEST(ServerLoopback, AdminMessageIsRaisedWithItsText) {
    Fixture fixture;
    fixture.loginAs("1");
    fixture.harness.game->pushAdminMessage("maintenance_soon");
    ASSERT_TRUE(fixture.waitFor(ServerEvent::ADMIN_MESSAGE));
    EXPECT_EQ(fixture.recorder.texts.back(), "maintenance_soon");
}

TEST(ServerLoopback, DroppedConnectionAndLocalDisconnectBothRaiseDisconnected) {
    Fixture fixture;
    fixture.loginAs("1");
    // The server ends this connection, while the second half of the test closes from the client's
    // side; both must raise the same event.
    fixture.harness.game->dropConnection("1");
    ASSERT_TRUE(fixture.waitFor(ServerEvent::DISCONNECTED)) << "loss not reported";
    EXPECT_FALSE(fixture.server.isConnected());

    // The same client reconnects, then closes on its own.
    platform::net::GameClient* before = fixture.server.client();
    int published = 0;
    // Replaces the publisher after the first connection, so only a client created by the reconnect
    // would be counted.
    fixture.server.setClientPublisher([&](platform::net::GameClient*) { ++published; });
    fixture.server.connect("127.0.0.1", fixture.harness.port, "dunmore2", "Lobby");
    ASSERT_TRUE(fixture.waitFor(ServerEvent::CONNECTED, 2));
    EXPECT_EQ(fixture.server.client(), before) << "reconnect must reuse the client";
    EXPECT_EQ(published, 0) << "a reused client is not published again";
    fixture.server.disconnect();
    // The total includes the dropped connection, so 2 stands for the local close.
    EXPECT_TRUE(fixture.waitFor(ServerEvent::DISCONNECTED, 2));
}

TEST(ServerLoopback, ConnectingToAClosedPortIsAConnectionError) {
    Fixture fixture;
    std::uint16_t port = fixture.harness.port;
    // Destroys the local game server, so nothing listens on that port when the client tries it.
    fixture.harness.game.reset();
    fixture.server.connect("127.0.0.1", port, "dunmore2", "Lobby");
    EXPECT_TRUE(fixture.waitFor(ServerEvent::CONNECTION_ERROR));
}

TEST(ServerLoopback, MalformedLineFromTheClientSideClosesOnlyThatConnection) {
    Fixture fixture;
    fixture.loginAs("1");
    Server second;
    Recorder secondRecorder(second);
    fixture.harness.alsoPoll([&] { second.poll(); });
    second.connect("127.0.0.1", fixture.harness.port, "dunmore2", "Lobby");
    ASSERT_TRUE(fixture.harness.pollUntil(
        [&] { return secondRecorder.count(ServerEvent::CONNECTED) == 1; }));
    // A request name that breaks the server's command limit is refused as malformed.
    platform::debug::LogCapture log;
    second.login("2", passwordFor("2"));
    ASSERT_TRUE(fixture.harness.pollUntil(
        [&] { return secondRecorder.count(ServerEvent::JOIN_ROOM) == 1; }));
    // The client sends the 100-character name as it is; the limit is enforced by the server, which
    // answers by closing this connection.
    second.sendLobbyMesage(std::string(100, 'x'), {});
    ASSERT_TRUE(fixture.harness.pollUntil(
        [&] { return secondRecorder.count(ServerEvent::DISCONNECTED) == 1; }));
    EXPECT_TRUE(log.contains("the server reported an error"));
    // A full round trip on the first connection shows that the server still serves it, which an
    // open socket alone would not.
    fixture.server.sendLobbyMesage("checkConnection", {});
    EXPECT_TRUE(fixture.waitForMessage("checkConnection")) << "the first client was not served";
}

}  // namespace
