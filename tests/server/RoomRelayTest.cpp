// The in-room message "notifyEndGame" between real clients on loopback: the
// sender is answered, the other user of its game room is told, and nobody
// else hears of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "server/RecordingClient.h"
#include "support/GameServerHarness.h"

namespace {

using platform::net::GameClientEvent;
using test_support::GameServerHarness;
using test_support::RecordingClient;

constexpr const char* NOTIFY_END_GAME = "notifyEndGame";

class RoomRelayTest : public ::testing::Test {
protected:
    RoomRelayTest() {
        roomA = harness.game->createRoom("Game A", true, 2);
        roomB = harness.game->createRoom("Game B", true, 2);
        for (const char* name : {"1", "2", "3", "4", "5", "6"}) {
            clients.push_back(std::make_unique<RecordingClient>(harness));
            clients.back()->loginAs(name);
        }
        enter(*clients[0], roomA);
        enter(*clients[1], roomA);
        enter(*clients[2], roomB);
        enter(*clients[3], roomB);
        // Clients 5 and 6 stay in the lobby.
    }

    void enter(RecordingClient& client, std::int64_t room) {
        client.client.setRoomList({{room, platform::net::Room{room, "Game", 2, 0, true}}});
        const std::size_t joined = client.of(GameClientEvent::JOIN_ROOM).size();
        client.client.joinRoom(room);
        ASSERT_TRUE(client.waitFor(GameClientEvent::JOIN_ROOM, joined + 1)) << "join failed";
    }

    void notifyEndGame(RecordingClient& client, std::int64_t room) {
        client.client.sendExtensionRequest("pvp", NOTIFY_END_GAME, nlohmann::json::object(), room);
    }

    RecordingClient& client(std::size_t index) { return *clients[index]; }

    GameServerHarness harness;
    std::int64_t roomA = -1;
    std::int64_t roomB = -1;
    std::vector<std::unique_ptr<RecordingClient>> clients;
};

TEST_F(RoomRelayTest, TheOpponentInTheRoomIsToldAndTheSenderOnlyAnswered) {
    notifyEndGame(client(0), roomA);
    ASSERT_TRUE(client(1).waitForMessage(NOTIFY_END_GAME)) << "the opponent was not told";
    ASSERT_TRUE(client(0).waitForMessage(NOTIFY_END_GAME)) << "the sender got no answer";
    harness.pollRounds(200);

    // The answer is the text "ok", which the sender's own watcher skips; the
    // opponent's copy is not, so its watcher starts the countdown.
    ASSERT_EQ(client(0).messages(NOTIFY_END_GAME).size(), 1u) << "the sender heard an echo";
    const nlohmann::json answer = client(0).messages(NOTIFY_END_GAME)[0];
    EXPECT_EQ(answer["code"], "ok");
    EXPECT_EQ(answer["data"], "ok");
    ASSERT_EQ(client(1).messages(NOTIFY_END_GAME).size(), 1u);
    const nlohmann::json relayed = client(1).messages(NOTIFY_END_GAME)[0];
    EXPECT_EQ(relayed["code"], "ok");
    EXPECT_NE(relayed["data"], "ok") << "the opponent's watcher would skip the relayed message";
    for (std::size_t other : {2u, 3u, 4u, 5u}) {
        EXPECT_TRUE(client(other).messages(NOTIFY_END_GAME).empty())
            << "client " << other + 1 << " outside the room heard it";
    }
}

TEST_F(RoomRelayTest, MessagesForAnotherRoomOrOutsideAGameRoomReachNobody) {
    // A room the sender is not in: dropped, not even answered.
    notifyEndGame(client(2), roomA);
    // The lobby is no game room: the sender is told, the lobby is not.
    const std::int64_t lobby = harness.game->lobbyRoomId();
    notifyEndGame(client(4), lobby);
    ASSERT_TRUE(client(4).waitForMessage(NOTIFY_END_GAME)) << "the lobby sender got no answer";
    harness.pollRounds(200);

    const nlohmann::json refusal = client(4).messages(NOTIFY_END_GAME)[0];
    EXPECT_EQ(refusal["code"], "error");
    EXPECT_EQ(refusal["error"], "Not in a game room.");
    for (std::size_t other : {0u, 1u, 2u, 3u, 5u}) {
        EXPECT_TRUE(client(other).messages(NOTIFY_END_GAME).empty())
            << "client " << other + 1 << " heard a message not for it";
    }
    // The connections go on.
    notifyEndGame(client(3), roomB);
    EXPECT_TRUE(client(2).waitForMessage(NOTIFY_END_GAME)) << "room B stopped relaying";
}

}  // namespace
