// The game server against the real client on loopback.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/debug/Log.h"
#include "platform/net/GameClient.h"
#include "platform/net/GameClientEvent.h"
#include "server/RecordingClient.h"
#include "server/game/AdminChannel.h"
#include "support/GameServerHarness.h"

namespace {

using platform::net::GameClient;
using platform::net::GameClientEvent;
using test_support::GameServerHarness;
using test_support::passwordFor;
using test_support::RecordingClient;

// A raw socket for sending what the real client never would.
struct RawSocket {
    // Connecting opens the socket by itself, so no separate open is needed here. It turns
    // non-blocking afterwards, because reads and writes share their time with the server's
    // polling.
    RawSocket(GameServerHarness& harness, std::uint16_t port) : harness(harness), socket(io) {
        socket.connect({asio::ip::address_v4::loopback(), port});
        socket.non_blocking(true);
    }
    // Writes everything, polling the server while the socket buffer is full.
    void write(const std::string& bytes) {
        // Counts across rounds, so a partial write goes on where it stopped. An error other than
        // would_block ends the loop without a report: the server may rightly close in the middle
        // of an oversized line, and the caller learns the outcome from its next read.
        std::size_t written = 0;
        harness.pollUntil([&] {
            asio::error_code error;
            written += socket.write_some(
                asio::buffer(bytes.data() + written, bytes.size() - written), error);
            return written == bytes.size() || (error && error != asio::error::would_block);
        });
    }
    // Reads until the peer closes; what it sent before.
    bool readUntilClosed(std::string& received) {
        // End of stream and reset both count as closed, while would_block means another round.
        // Received bytes are appended to the caller's string, so it should be empty at the start.
        // False means that the poll gave up before a close was seen.
        return harness.pollUntil([&] {
            char buffer[4096];
            asio::error_code error;
            std::size_t bytes = socket.read_some(asio::buffer(buffer), error);
            received.append(buffer, bytes);
            return error && error != asio::error::would_block;
        });
    }
    // Returns the first line without its newline. Bytes after it are dropped with the local
    // buffer, so callers send one request and read its answer before they send the next. If the
    // peer closes before a newline, the partial text is still stored in line but the result is
    // false.
    bool readLine(std::string& line) {
        std::string received;
        bool done = harness.pollUntil([&] {
            char buffer[4096];
            asio::error_code error;
            std::size_t bytes = socket.read_some(asio::buffer(buffer), error);
            received.append(buffer, bytes);
            return received.find('\n') != std::string::npos ||
                   (error && error != asio::error::would_block);
        });
        line = received.substr(0, received.find('\n'));
        return done && received.find('\n') != std::string::npos;
    }
    GameServerHarness& harness;
    // Declared before the socket, which is built on it and has to be destroyed first.
    asio::io_context io;
    asio::ip::tcp::socket socket;
};

TEST(GameServerLogin, GoodPasswordLogsInListsRoomsAndRecordsThePlayer) {
    GameServerHarness harness;
    ASSERT_NE(harness.port, 0) << "server did not start";
    RecordingClient player(harness);
    player.loginAs("100200300400500");

    auto login = player.of(GameClientEvent::LOGIN);
    // Stops the test here unless there is exactly one login event, which also makes the index
    // below valid.
    ASSERT_EQ(login.size(), 1u);
    EXPECT_TRUE(login[0].success);
    // The login shows up twice at the client: as the LOGIN event checked above and as an extension
    // message named "login", which is waited for separately.
    ASSERT_TRUE(player.waitForMessage("login"));
    EXPECT_EQ(player.messages("login")[0]["code"], "ok");
    auto rooms = player.of(GameClientEvent::ROOM_LIST_UPDATE)[0].rooms;
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].name, "Lobby");
    EXPECT_EQ(player.of(GameClientEvent::JOIN_ROOM)[0].room.name, "Lobby");

    // Looks past the protocol into the player store: one login must leave a row that is not marked
    // as a guest and counts 1.
    auto row = harness.game->players()->find("100200300400500");
    ASSERT_TRUE(row.has_value()) << "player store has no row after login";
    EXPECT_FALSE(row->guest);
    EXPECT_EQ(row->logins, 1);
}

TEST(GameServerLogin, GuestNameSignsWithTheBareUserId) {
    GameServerHarness harness;
    RecordingClient player(harness);
    player.connect();
    // The name carries the suffix but the password is made for "abc123" alone. Success therefore
    // shows that the server checks against the name without "_guest", and the row is then found
    // under that bare id with its guest flag set.
    player.client.login("dunmore2", "abc123_guest", passwordFor("abc123"));
    ASSERT_TRUE(player.waitFor(GameClientEvent::LOGIN));
    EXPECT_TRUE(player.of(GameClientEvent::LOGIN)[0].success);
    auto row = harness.game->players()->find("abc123");
    ASSERT_TRUE(row.has_value());
    EXPECT_TRUE(row->guest);
}

TEST(GameServerLogin, RefusedLoginsGetTheErrorReplyAndTheConnectionStaysOpen) {
    struct Case {
        const char* what;
        std::string zone;
        std::string name;
        std::string password;
        const char* error;
    };
    // Most rows break a single thing, so that the error text can be pinned to it. The quoted name
    // and "blocked" both come with the password that belongs to them, which leaves the name check
    // and the hook as the reason for their refusal; "43" has a valid password, but for another
    // user.
    const std::vector<Case> cases{
        {"wrong digest", "dunmore2", "42", "42&" + std::string(32, '0'), "wrong password"},
        {"other user's password", "dunmore2", "42", passwordFor("43"), "wrong password"},
        {"wrong salt", "dunmore2", "42", passwordFor("42", "othersalt"), "wrong password"},
        {"no ampersand", "dunmore2", "42", "42", "wrong password"},
        {"unknown zone", "otherzone", "42", passwordFor("42"), "unknown zone"},
        {"name with a quote", "dunmore2", "4'2", passwordFor("4'2"), "bad login name"},
        {"refused by hook", "dunmore2", "blocked", passwordFor("blocked"), "login refused"},
    };
    for (const Case& testCase : cases) {
        // A fresh server and client per case, so the recorded events start empty and the indexes 0
        // and 1 below mean the refused and the accepted login.
        GameServerHarness harness;
        harness.game->refuseLogin("blocked");
        RecordingClient player(harness);
        player.connect();
        player.client.login(testCase.zone, testCase.name, testCase.password);
        ASSERT_TRUE(player.waitForMessage("login")) << testCase.what << ": no login reply";
        nlohmann::json reply = player.messages("login")[0];
        EXPECT_EQ(reply["code"], "error") << testCase.what;
        EXPECT_EQ(reply.value("error", ""), testCase.error) << testCase.what;
        EXPECT_FALSE(player.of(GameClientEvent::LOGIN)[0].success) << testCase.what;
        EXPECT_TRUE(player.client.isConnected()) << testCase.what << ": connection was closed";
        // A refused client must not learn the rooms either.
        EXPECT_TRUE(player.of(GameClientEvent::ROOM_LIST_UPDATE).empty()) << testCase.what;

        // The same connection can still log in properly.
        player.client.login("dunmore2", "77", passwordFor("77"));
        // The count includes the refused attempt, so 2 waits for the second result, found at index
        // 1.
        ASSERT_TRUE(player.waitFor(GameClientEvent::LOGIN, 2)) << testCase.what;
        EXPECT_TRUE(player.of(GameClientEvent::LOGIN)[1].success) << testCase.what;
    }
}

TEST(GameServerLogin, JournalNeverHoldsThePassword) {
    GameServerHarness harness;
    RecordingClient player(harness);
    player.loginAs("555");
    // Searches the whole serialized entry, so the password would be found in whichever field it
    // ended up.
    for (const auto& entry : harness.game->journal().entries()) {
        EXPECT_EQ(entry.toJson().dump().find(passwordFor("555")), std::string::npos)
            << "journal entry holds the password: " << entry.toJson().dump();
    }
    // Guards the loop above against passing on nothing: the login was journaled, just without its
    // password.
    EXPECT_EQ(harness.game->journal().entries().front().kind, "login");
}

TEST(GameServerExtension, CurrentTimeRoundTripCarries64BitSeconds) {
    // 5,000,000,123 is above the unsigned 32-bit maximum of 4,294,967,295. Cut to 32 bits it would
    // come back as 705,032,827, so the comparison below catches a narrowing on the way from server
    // to client.
    GameServerHarness harness(
        [](auto& config) { config.nowSeconds = [] { return 5'000'000'123LL; }; });
    RecordingClient player(harness);
    player.loginAs("1");
    player.client.sendExtensionRequest("dunmoreLobbyNew", "getCurrentTime", {{"session", "ABC"}});
    ASSERT_TRUE(player.waitForMessage("getCurrentTime"));
    nlohmann::json reply = player.messages("getCurrentTime")[0];
    EXPECT_EQ(reply["code"], "ok");
    EXPECT_EQ(reply["data"].get<std::int64_t>(), 5'000'000'123LL);
    // The request's parameters are kept in the journal, and this request is its newest entry.
    EXPECT_EQ(harness.game->journal().entries().back().params["session"], "ABC");
}

TEST(GameServerExtension, UnknownCommandIsDroppedAndTheConnectionGoesOn) {
    GameServerHarness harness;
    RecordingClient player(harness);
    player.loginAs("1");
    platform::debug::LogCapture log;
    player.client.sendExtensionRequest("dunmoreLobbyNew", "noSuchCommand", {});
    // Sent on the same connection after the unknown command. Since the stream keeps its order, the
    // answer to this one shows that the server is past the first, and the empty result below is
    // not just a check made too early.
    player.client.sendExtensionRequest("dunmoreLobbyNew", "checkConnection", {});
    ASSERT_TRUE(player.waitForMessage("checkConnection")) << "server stopped serving";
    EXPECT_TRUE(player.messages("noSuchCommand").empty());
    EXPECT_TRUE(log.contains("unknown command \"noSuchCommand\""));
    EXPECT_TRUE(player.client.isConnected());
}

TEST(GameServerExtension, HandlersAddedLaterAnswerByCommandName) {
    GameServerHarness harness;
    // Registered while the server is already running. A request without "echo" would get an empty
    // text through the default of value().
    harness.game->addLobbyHandler(
        "getConfig", [](auto&, const server::game::ExtensionRequest& request) {
            return std::optional<server::game::Reply>(
                server::game::Reply{"ok", request.params.value("echo", ""), std::nullopt});
        });
    RecordingClient player(harness);
    player.loginAs("1");
    // The data contains markup characters to show that it returns as the plain text it was.
    player.client.sendExtensionRequest("dunmoreLobbyNew", "getConfig", {{"echo", "<xml/>"}});
    ASSERT_TRUE(player.waitForMessage("getConfig"));
    EXPECT_EQ(player.messages("getConfig")[0]["data"], "<xml/>");
}

TEST(GameServerHooks, WithheldRepliesNeverArriveUntilReleased) {
    GameServerHarness harness;
    harness.game->withholdReplies("checkConnection");
    RecordingClient player(harness);
    player.loginAs("1");
    player.client.sendExtensionRequest("dunmoreLobbyNew", "checkConnection", {});
    // Serves as a marker: its reply comes after the point where the withheld one would have been
    // sent, so the absence can be checked without waiting for a time-out.
    player.client.sendExtensionRequest("dunmoreLobbyNew", "getCurrentTime", {});
    ASSERT_TRUE(player.waitForMessage("getCurrentTime"));
    EXPECT_TRUE(player.messages("checkConnection").empty()) << "withheld reply arrived";
    harness.game->releaseReplies("checkConnection");
    // Asks again after the release, so the test does not depend on what became of the request made
    // while replies were withheld.
    player.client.sendExtensionRequest("dunmoreLobbyNew", "checkConnection", {});
    EXPECT_TRUE(player.waitForMessage("checkConnection"));
}

TEST(GameServerHooks, ScriptedReplyAnswersTheNextRequestOnce) {
    GameServerHarness harness;
    // The three values are the code, the data and the error text; the last is what the client
    // reads as "error". Scripted before the login, it stays in place until the command is
    // requested.
    harness.game->scriptReply("getCurrentTime", {"error", "down", std::string("maintenance")});
    RecordingClient player(harness);
    player.loginAs("1");
    player.client.sendExtensionRequest("dunmoreLobbyNew", "getCurrentTime", {});
    player.client.sendExtensionRequest("dunmoreLobbyNew", "getCurrentTime", {});
    // Waits for both replies before indexing. The first must be the scripted one, and the second
    // shows that the script is used up and the normal handler answers again.
    ASSERT_TRUE(player.waitForMessage("getCurrentTime", 2));
    auto replies = player.messages("getCurrentTime");
    EXPECT_EQ(replies[0]["code"], "error");
    EXPECT_EQ(replies[0]["error"], "maintenance");
    EXPECT_EQ(replies[1]["code"], "ok");
}

TEST(GameServerHooks, PushesAndAdminMessagesReachLoggedInUsers) {
    GameServerHarness harness;
    RecordingClient first(harness);
    RecordingClient second(harness);
    first.loginAs("1");
    second.loginAs("2");
    harness.game->push("saloonChanged", {"ok", 3, std::nullopt});
    ASSERT_TRUE(first.waitForMessage("saloonChanged"));
    ASSERT_TRUE(second.waitForMessage("saloonChanged"));
    EXPECT_EQ(first.messages("saloonChanged")[0]["data"], 3);
    // Names its receiver, unlike push() above, which reaches both clients; the result is true as
    // user 2 is logged in.
    EXPECT_TRUE(harness.game->pushTo("2", "levelUp", {"ok", {{"level", 4}}, std::nullopt}));
    ASSERT_TRUE(second.waitForMessage("levelUp"));
    harness.game->pushAdminMessage("Restarting...");
    // The admin message was sent after levelUp, so once the first client has it, a stray levelUp
    // on that connection would have arrived too. The last check relies on this order.
    ASSERT_TRUE(first.waitFor(GameClientEvent::ADMIN_MESSAGE));
    EXPECT_EQ(first.of(GameClientEvent::ADMIN_MESSAGE)[0].text, "Restarting...");
    EXPECT_TRUE(first.messages("levelUp").empty()) << "push to one user reached another";
}

TEST(GameServerHooks, DroppedConnectionIsReportedAsLostToTheClient) {
    GameServerHarness harness;
    RecordingClient player(harness);
    RecordingClient other(harness);
    player.loginAs("1");
    other.loginAs("2");
    ASSERT_TRUE(harness.game->dropConnection("1"));
    ASSERT_TRUE(player.waitFor(GameClientEvent::CONNECTION_LOST)) << "loss not reported";
    EXPECT_FALSE(player.client.isConnected());
    // The lobby learns of a leave by its count alone: a notice per leave to
    // every user would cost a full lobby the square of its size.
    ASSERT_TRUE(harness.pollUntil([&] {
        // Compares the full member list, so it shows both that user 1 is gone and that user 2
        // stayed. It is polled because the client may notice the loss before the server has
        // finished the leave.
        return harness.game->roomMembers(harness.game->lobbyRoomId()) ==
               std::vector<std::string>{"2"};
    })) << "the dropped user is still in the lobby";
    EXPECT_TRUE(other.of(GameClientEvent::USER_LEAVE_ROOM).empty());
    other.client.sendExtensionRequest("dunmoreLobbyNew", "checkConnection", {});
    EXPECT_TRUE(other.waitForMessage("checkConnection")) << "other connection stopped";
}

TEST(GameServerRelay, ObjectAndPrivateMessagesReachOthersWithoutEcho) {
    GameServerHarness harness;
    RecordingClient first(harness);
    RecordingClient second(harness);
    first.loginAs("1");
    second.loginAs("2");
    std::int64_t room = first.of(GameClientEvent::JOIN_ROOM)[0].room.id;
    first.client.sendObject({{"command", "move"}, {"data", "{\"from\":1}"}});
    ASSERT_TRUE(second.waitFor(GameClientEvent::OBJECT_MESSAGE));
    EXPECT_EQ(second.of(GameClientEvent::OBJECT_MESSAGE)[0].message["command"], "move");
    EXPECT_EQ(second.of(GameClientEvent::OBJECT_MESSAGE)[0].sender.name, "1");

    // Private messages are addressed by the session's numeric user id, which is a different thing
    // from the login name "2", so it is looked up on the server.
    std::int64_t secondId = harness.game->sessionByName("2")->userId;
    first.client.sendPrivateMessage("hello", secondId, room);
    ASSERT_TRUE(second.waitFor(GameClientEvent::PRIVATE_MESSAGE));
    EXPECT_EQ(second.of(GameClientEvent::PRIVATE_MESSAGE)[0].text, "hello");
    // There is no event to wait for when nothing should happen. The extra rounds give an echo the
    // time to arrive before its absence is checked.
    harness.pollRounds(200);
    EXPECT_TRUE(first.of(GameClientEvent::OBJECT_MESSAGE).empty()) << "object echoed";
    EXPECT_TRUE(first.of(GameClientEvent::PRIVATE_MESSAGE).empty()) << "private message echoed";
}

TEST(GameServerRooms, JoiningAnUnknownRoomIsAnErrorForTheClientAlone) {
    GameServerHarness harness;
    std::int64_t game = harness.game->createRoom("Game 1", true, 2);
    RecordingClient player(harness);
    player.loginAs("1");
    // No room with this id was created or listed to the client, and the join ends in an error
    // event.
    player.client.joinRoom(999);
    ASSERT_TRUE(player.waitFor(GameClientEvent::JOIN_ROOM_ERROR));
    // A room the client has not been told of is refused locally, before any traffic.
    player.client.setRoomList({{game, platform::net::Room{game, "Game 1", 2, 0, true}}});
    player.client.joinRoom(game);
    // Entering the lobby at login was the first JOIN_ROOM, so the game room is the second, at
    // index 1.
    ASSERT_TRUE(player.waitFor(GameClientEvent::JOIN_ROOM, 2));
    EXPECT_EQ(player.of(GameClientEvent::JOIN_ROOM)[1].room.id, game);
}

TEST(GameServerProtocol, MalformedAndOversizedLinesCloseOnlyTheirConnection) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // Two rows sit close to a limit of their own. The nested one is balanced, valid JSON with 100
    // levels against 64 allowed, and it is reported for its depth although it is not an object
    // either. The oversized one has 1,048,577 bytes before its newline, one more than the limit.
    const std::vector<Case> cases{
        {"not JSON", "this is not json\n", "malformed line: not valid JSON"},
        {"not an object", "[1,2,3]\n", "malformed line: not a JSON object"},
        {"no kind", "{\"command\":\"x\"}\n", "malformed line: no \"kind\" text"},
        {"unknown kind", "{\"kind\":\"teleport\"}\n", "unknown kind"},
        {"too deep", std::string(100, '[') + std::string(100, ']') + "\n",
         "malformed line: nesting deeper than 64"},
        {"oversized", std::string(platform::net::protocol::MAX_LINE_BYTES + 1, 'x') + "\n",
         "line longer than 1048576 bytes"},
    };
    // One server for all cases, so the bystander's connection has to survive each of the bad lines
    // in turn.
    GameServerHarness harness;
    RecordingClient bystander(harness);
    bystander.loginAs("1");
    for (const Case& testCase : cases) {
        platform::debug::LogCapture log;
        RawSocket raw(harness, harness.port);
        raw.write(testCase.bytes);
        std::string received;
        ASSERT_TRUE(raw.readUntilClosed(received)) << testCase.what << ": connection not closed";
        // The text up to the first newline is the error message, sent before the connection was
        // closed.
        nlohmann::json reply = nlohmann::json::parse(received.substr(0, received.find('\n')));
        EXPECT_EQ(reply["kind"], "error") << testCase.what;
        EXPECT_EQ(reply["error"], testCase.error) << testCase.what;
        EXPECT_FALSE(log.lines().empty()) << testCase.what << ": nothing logged";

        bystander.client.sendExtensionRequest("dunmoreLobbyNew", "checkConnection", {});
        // Replies from earlier cases stay recorded, so the wait is for one more than there are
        // now: with two recorded, it waits for the third.
        EXPECT_TRUE(bystander.waitForMessage("checkConnection",
                                             bystander.messages("checkConnection").size() + 1))
            << testCase.what << ": server stopped serving others";
    }
}

TEST(GameServerProtocol, RequestsBeforeLoginAreDropped) {
    GameServerHarness harness;
    RecordingClient player(harness);
    player.connect();
    // Sent before the login on the same connection, so the server reads it first. The test then
    // logs in to show that the request was dropped rather than kept for later.
    player.client.sendExtensionRequest("dunmoreLobbyNew", "getCurrentTime", {});
    player.client.login("dunmore2", "9", passwordFor("9"));
    ASSERT_TRUE(player.waitFor(GameClientEvent::ROOM_LIST_UPDATE));
    // The room list already shows that the login went through; the extra rounds leave time for a
    // late answer to show itself.
    harness.pollRounds(100);
    EXPECT_TRUE(player.messages("getCurrentTime").empty());
}

TEST(GameServerAdminChannel, HooksAreReachableOverTheLineProtocol) {
    GameServerHarness harness;
    // Runs on the harness's io_context, so polling the harness serves the admin port as well as
    // the players.
    server::game::AdminChannel admin(harness.io, *harness.game);
    std::optional<std::uint16_t> adminPort = admin.start(0);
    ASSERT_TRUE(adminPort.has_value());
    RecordingClient player(harness);
    player.loginAs("1");

    RawSocket raw(harness, *adminPort);
    std::string line;
    // The newline is a separate literal because a raw string would send the backslash and the n as
    // two characters, and the server would not see the end of the line.
    raw.write(R"({"kind":"adminMessage","text":"hello all"})"
              "\n");
    ASSERT_TRUE(raw.readLine(line));
    EXPECT_EQ(nlohmann::json::parse(line)["kind"], "ok");
    // The answer on the admin connection and the message to the player travel on different
    // sockets, so the player's event needs its own wait.
    ASSERT_TRUE(player.waitFor(GameClientEvent::ADMIN_MESSAGE));
    EXPECT_EQ(player.of(GameClientEvent::ADMIN_MESSAGE)[0].text, "hello all");

    raw.write(R"({"kind":"journal"})"
              "\n");
    ASSERT_TRUE(raw.readLine(line));
    nlohmann::json journal = nlohmann::json::parse(line);
    // The player's login came before the admin requests, so it is the oldest entry and stands
    // first.
    EXPECT_EQ(journal["entries"][0]["kind"], "login");

    raw.write(R"({"kind":"dropConnection","name":"1"})"
              "\n");
    ASSERT_TRUE(raw.readLine(line));
    // Checked at the player's side, since the admin answer alone would not show that the
    // connection was really cut.
    EXPECT_TRUE(player.waitFor(GameClientEvent::CONNECTION_LOST));
}

}  // namespace
