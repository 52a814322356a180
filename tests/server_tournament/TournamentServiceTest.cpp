// The tournament requests on the local game server: a start registers the
// bracket for the caller alone, and only the rounds before the final can be
// reported, each answered with the caller's record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/GameClient.h"
#include "platform/net/GameClientEvent.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/tournament/TournamentService.h"
#include "support/GameServerHarness.h"

namespace {

using nlohmann::json;
using platform::net::GameClient;
using platform::net::GameClientEvent;
using server::game::tournament::TournamentService;
using test_support::GameServerHarness;
using test_support::passwordFor;

struct Player {
    explicit Player(GameServerHarness& harness) : harness(harness) {
        client.addEventListener(GameClientEvent::EXTENSION_RESPONSE,
                                [this](platform::mvc::Event& event) {
                                    replies.push_back(static_cast<GameClientEvent&>(event).message);
                                });
        client.addEventListener(GameClientEvent::ROOM_LIST_UPDATE,
                                [this](platform::mvc::Event&) { ++roomLists; });
        harness.alsoPoll([this] { client.poll(); });
    }
    void loginAs(const std::string& userId) {
        client.connect("127.0.0.1", harness.port);
        ASSERT_TRUE(harness.pollUntil([&] { return client.isConnected(); }));
        client.login("dunmore2", userId, passwordFor(userId));
        ASSERT_TRUE(harness.pollUntil([&] { return roomLists > 0; })) << "login failed";
    }
    json request(const std::string& command, const json& params = json::object()) {
        const std::size_t before = replies.size();
        client.sendExtensionRequest("dunmoreLobbyNew", command, params);
        const bool answered = harness.pollUntil([&] {
            for (std::size_t i = before; i < replies.size(); ++i) {
                if (replies[i].value("command", "") == command) {
                    return true;
                }
            }
            return false;
        });
        EXPECT_TRUE(answered) << command << " was not answered";
        for (std::size_t i = before; i < replies.size(); ++i) {
            if (replies[i].value("command", "") == command) {
                return replies[i];
            }
        }
        return json();
    }

    GameServerHarness& harness;
    GameClient client;
    std::vector<json> replies;
    int roomLists = 0;
};

class TournamentServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(harness.port, 0);
        data = server::game::data::PlayerDataService::create();
        ASSERT_TRUE(data);
        data->install(*harness.game);
        tournaments = TournamentService::create(*data);
        tournaments->install(*harness.game);
        // Stands in for the matching's "startGame", which hands tournaments over.
        harness.game->addLobbyHandler(
            "startGame",
            [this](server::game::GameServer& game, const server::game::ExtensionRequest& request) {
                return tournaments->startGame(game, request);
            });
    }
    GameServerHarness harness;
    std::unique_ptr<server::game::data::PlayerDataService> data;
    std::unique_ptr<TournamentService> tournaments;
};

TEST_F(TournamentServiceTest, RoundsBeforeTheFinalAreAnsweredWithTheRecord) {
    struct Case {
        int perSide;
        int rounds;
    };
    for (const Case& c : {Case{4, 2}, Case{8, 3}}) {
        Player player(harness);
        player.loginAs("720" + std::to_string(c.perSide));
        EXPECT_EQ(player.request("round", {{"score", 10}})["code"], "error")
            << "a round without a tournament was taken";
        const json start =
            player.request("startGame", {{"gameType", "tournament"}, {"quantity", c.perSide}});
        ASSERT_EQ(start["code"], "ok");
        for (int i = 0; i < c.rounds; ++i) {
            const json reply = player.request("round", {{"score", 300 + i}});
            ASSERT_EQ(reply["code"], "ok") << "round " << i + 1 << " of " << c.perSide * 2;
            EXPECT_EQ(reply["data"]["userName"], "720" + std::to_string(c.perSide));
        }
        EXPECT_EQ(player.request("round", {{"score", 1}})["code"], "error")
            << "the final must be reported with winGame, not as a round";
    }
}

TEST_F(TournamentServiceTest, MalformedRequestsAreRefused) {
    Player player(harness);
    player.loginAs("7300");
    for (const json& params :
         {json{{"gameType", "tournament"}, {"quantity", 5}},
          json{{"gameType", "tournament"}, {"quantity", "4"}}, json{{"gameType", "tournament"}},
          json{{"gameType", 4}, {"quantity", 4}}}) {
        EXPECT_EQ(player.request("startGame", params)["code"], "error") << params.dump();
    }
    ASSERT_EQ(player.request("startGame", {{"gameType", "tournament"}, {"quantity", 4}})["code"],
              "ok");
    for (const json& params : {json::object(), json{{"score", "10"}}, json{{"score", -1}},
                               json{{"score", 1.5}}, json{{"score", 99999999999}}}) {
        EXPECT_EQ(player.request("round", params)["code"], "error") << params.dump();
    }
    EXPECT_EQ(player.request("round", {{"score", 10}})["code"], "ok")
        << "refused rounds must not use up the bracket";
}

TEST_F(TournamentServiceTest, ATournamentBelongsToItsOwnConnection) {
    Player first(harness);
    first.loginAs("7401");
    Player second(harness);
    second.loginAs("7402");
    ASSERT_EQ(first.request("startGame", {{"gameType", "tournament"}, {"quantity", 4}})["code"],
              "ok");
    EXPECT_EQ(second.request("round", {{"score", 10}})["code"], "error");
    EXPECT_EQ(first.request("round", {{"score", 10}})["code"], "ok");
}

}  // namespace
