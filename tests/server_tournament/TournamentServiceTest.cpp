// The tournament requests on the local game server: a start registers the
// bracket for the caller alone, and only the rounds before the final can be
// reported, each answered with the caller's record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/game/tournament/TournamentService.h"
#include "support/PlayerStoreHarness.h"

namespace {

using nlohmann::json;
using server::game::tournament::TournamentService;

using Player = test_support::LobbyClient;

class TournamentServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(harness.port, 0);
        ASSERT_TRUE(harness.data);
        tournaments = TournamentService::create(*harness.data);
        tournaments->install(*harness.game);
        // Stands in for the matching's "startGame", which hands tournaments over.
        harness.game->addLobbyHandler(
            "startGame",
            [this](server::game::GameServer& game, const server::game::ExtensionRequest& request) {
                return tournaments->startGame(game, request);
            });
    }
    test_support::PlayerStoreHarness harness;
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
