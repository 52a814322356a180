// The tournament requests on the local game server: a start registers the
// bracket for the caller alone and starts the saloon's tournament cooldown,
// only the rounds before the final can be reported, each answered with the
// caller's record, and the tournament's end pays the prize of a won final.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/game/tournament/TournamentService.h"
#include "support/PlayerStoreHarness.h"

namespace {

using nlohmann::json;
using server::game::tournament::TournamentService;

using Player = test_support::LobbyClient;

// Installs the tournament service on the harness's game server and adds small handlers in place of
// the matching, so that the tests can see which requests the service takes and which it passes on.
class TournamentServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, and the lines below
        // dereference harness.data.
        ASSERT_NE(harness.port, 0);
        ASSERT_TRUE(harness.data);
        tournaments = TournamentService::create(*harness.data);
        tournaments->install(*harness.game);
        // Stands in for the matching's "startGame", which hands tournaments over.
        harness.game->addLobbyHandler(
            "startGame",
            [this](server::game::GameServer& game, const server::game::ExtensionRequest& request) {
                // The service's answer is passed on unchanged, so a refused start reaches the
                // player as an error.
                return tournaments->startGame(game, request);
            });
        // And for its results: what the tournament leaves answers "matching".
        for (const auto& [command, won] :
             {std::pair{"winGame", true}, std::pair{"loseGame", false}}) {
            // The init-capture copies won into the lambda. Before C++20 a structured binding
            // cannot be captured by its name alone.
            harness.game->addLobbyHandler(
                command, [this, won = won](server::game::GameServer& game,
                                           const server::game::ExtensionRequest& request) {
                    // An empty result means that the service does not claim the request. An error
                    // reply is not empty, so a malformed tournament result is answered here and
                    // never turns into "matching".
                    if (auto taken = tournaments->result(game, request, won)) {
                        return taken;
                    }
                    return std::optional<server::game::Reply>(
                        server::game::Reply{"ok", "matching", std::nullopt});
                });
        }
    }
    // Declared before tournaments, which is built from its data and so is destroyed first.
    test_support::PlayerStoreHarness harness;
    std::unique_ptr<TournamentService> tournaments;
};

TEST_F(TournamentServiceTest, RoundsBeforeTheFinalAreAnsweredWithTheRecord) {
    struct Case {
        int perSide;
        int rounds;
    };
    // With 4 a side there are 8 players: 8, 4, 2 makes three rounds, two of them before the final.
    // With 8 a side there are 16 players and four rounds, three before the final.
    for (const Case& c : {Case{4, 2}, Case{8, 3}}) {
        Player player(harness);
        // Each size logs in under its own id, 7204 and 7208, so the first size's tournament cannot
        // answer for the second.
        player.loginAs("720" + std::to_string(c.perSide));
        EXPECT_EQ(player.request("round", {{"score", 10}})["code"], "error")
            << "a round without a tournament was taken";
        const json start =
            player.request("startGame", {{"gameType", "tournament"}, {"quantity", c.perSide}});
        ASSERT_EQ(start["code"], "ok");
        for (int i = 0; i < c.rounds; ++i) {
            const json reply = player.request("round", {{"score", 300 + i}});
            ASSERT_EQ(reply["code"], "ok") << "round " << i + 1 << " of " << c.perSide * 2;
            // The answer holds the caller's own record, recognised by the login name.
            EXPECT_EQ(reply["data"]["userName"], "720" + std::to_string(c.perSide));
        }
        EXPECT_EQ(player.request("round", {{"score", 1}})["code"], "error")
            << "the final must be reported with winGame, not as a round";
    }
}

TEST_F(TournamentServiceTest, MalformedRequestsAreRefused) {
    Player player(harness);
    player.loginAs("7300");
    // A size that is not offered, a size given as text, a missing size, and a game type that is
    // not text.
    for (const json& params :
         {json{{"gameType", "tournament"}, {"quantity", 5}},
          json{{"gameType", "tournament"}, {"quantity", "4"}}, json{{"gameType", "tournament"}},
          json{{"gameType", 4}, {"quantity", 4}}}) {
        EXPECT_EQ(player.request("startGame", params)["code"], "error") << params.dump();
    }
    ASSERT_EQ(player.request("startGame", {{"gameType", "tournament"}, {"quantity", 4}})["code"],
              "ok");
    // A missing score, then text, a negative number, a fraction, and a number beyond the 32-bit
    // limit of 2147483647.
    for (const json& params : {json::object(), json{{"score", "10"}}, json{{"score", -1}},
                               json{{"score", 1.5}}, json{{"score", 99999999999}}}) {
        EXPECT_EQ(player.request("round", params)["code"], "error") << params.dump();
    }
    // A bracket of 4 a side takes two rounds before the final. Had even two of the five refused
    // requests counted, this one would be refused as well.
    EXPECT_EQ(player.request("round", {{"score", 10}})["code"], "ok")
        << "refused rounds must not use up the bracket";
}

TEST_F(TournamentServiceTest, ATournamentBelongsToItsOwnConnection) {
    Player first(harness);
    first.loginAs("7401");
    Player second(harness);
    second.loginAs("7402");
    // Only the first player starts a tournament. Both talk to the same service, so the second
    // would get through if brackets were not kept apart by caller.
    ASSERT_EQ(first.request("startGame", {{"gameType", "tournament"}, {"quantity", 4}})["code"],
              "ok");
    EXPECT_EQ(second.request("round", {{"score", 10}})["code"], "error");
    EXPECT_EQ(first.request("round", {{"score", 10}})["code"], "ok");
}

TEST_F(TournamentServiceTest, AWonFinalPaysThePrizeOfItsSizeOnceAndALossPaysNothing) {
    // The packaged s1 prizes: 4 a side 300 coins, 2 tickets, 25 xp; 8 a side 700, 4, 50.
    struct Case {
        int perSide;
        bool won;
        int coins;
        int cash;
        double xp;
    };
    // Counted up for every case, so each one plays with an account of its own, from 7501 on.
    int id = 7500;
    for (const Case& c :
         {Case{4, true, 300, 2, 25}, Case{8, true, 700, 4, 50}, Case{4, false, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.perSide) + (c.won ? " a side, won" : " a side, lost"));
        Player player(harness);
        player.loginAs(std::to_string(++id));
        // The cooldown checked below is stored under the saloon's id, tournament_s1, so the player
        // has to be in s1 before starting.
        ASSERT_EQ(player.request("joinSaloon", {{"saloonId", "s1"}})["code"], "ok");
        // Taken before the start, and the end is compared with it. A start that cost coins or cash
        // would therefore fail the sums below.
        const json before = player.request("getUserDBInfo")["data"];
        ASSERT_EQ(player.request("startGame",
                                 {{"gameType", "tournament"}, {"quantity", c.perSide}})["code"],
                  "ok");
        const json started = player.request("getUserDBInfo")["data"];
        // The record holds the cooldowns as JSON text inside a string, which needs a second parse.
        const json cooldown = json::parse(started["cooldown"].get<std::string>());
        // A missing entry reads as 0, which the check against the last 60 seconds rejects.
        const std::int64_t start = cooldown.value("tournament_s1", std::int64_t{0});
        EXPECT_LE(start, harness.game->nowSeconds());
        EXPECT_GT(start, harness.game->nowSeconds() - 60)
            << "the start did not begin the tournament cooldown, for both sizes";

        // The opponent score of -1 is what makes this a tournament's result. Any other value, or
        // none, is left to the matching.
        const json result = {{"score", 400}, {"opponentScore", -1}};
        const int rounds = c.perSide == 8 ? 4 : 3;
        if (c.won) {
            // The early win is refused without ending the tournament, since the rounds after it
            // are still accepted.
            EXPECT_EQ(player.request("winGame", result)["code"], "error")
                << "a tournament was won before its final";
            // Plays every round but the last: two of three for 4 a side, three of four for 8. A
            // loss skips this, because it may be reported at any round.
            for (int i = 0; i + 1 < rounds; ++i) {
                ASSERT_EQ(player.request("round", {{"score", 100}})["code"], "ok");
            }
        }
        const json end = player.request(c.won ? "winGame" : "loseGame", result);
        ASSERT_EQ(end["code"], "ok");
        EXPECT_EQ(end["data"]["coins"], before["coins"].get<int>() + c.coins);
        EXPECT_EQ(end["data"]["cash"], before["cash"].get<int>() + c.cash);
        EXPECT_DOUBLE_EQ(end["data"]["xp"].get<double>(), before["xp"].get<double>() + c.xp);
        // The score of 400 is added for a loss too. Only coins, cash and xp depend on winning.
        EXPECT_EQ(end["data"]["score"], before["score"].get<int>() + 400);
        // The tournament is gone after its first result, so the service no longer claims this one
        // and the prize cannot be paid twice.
        EXPECT_EQ(player.request("winGame", result)["data"], "matching")
            << "the ended tournament answered a second result";
        EXPECT_EQ(player.request("round", {{"score", 1}})["code"], "error");
    }
}

TEST_F(TournamentServiceTest, ResultsOfOtherGamesAreLeftToTheMatching) {
    Player player(harness);
    player.loginAs("7600");
    EXPECT_EQ(player.request("winGame", {{"score", 10}, {"opponentScore", -1}})["data"], "matching")
        << "a result without a tournament was taken";
    ASSERT_EQ(player.request("startGame", {{"gameType", "tournament"}, {"quantity", 4}})["code"],
              "ok");
    // A head-to-head result names the opponent's score: the tournament left
    // behind stays as it is.
    for (const json& params : {json{{"score", 10}, {"opponentScore", 20}}, json{{"score", 10}}}) {
        EXPECT_EQ(player.request("loseGame", params)["data"], "matching") << params.dump();
    }
    // Proves that the two results passed on above did not end the tournament.
    EXPECT_EQ(player.request("round", {{"score", 10}})["code"], "ok");
    // The -1 marks it as the tournament's, so the bad score gives an error and not "matching". The
    // tournament survives that, as the correct result after it is accepted.
    EXPECT_EQ(player.request("loseGame", {{"score", "10"}, {"opponentScore", -1}})["code"],
              "error");
    EXPECT_EQ(player.request("loseGame", {{"score", 10}, {"opponentScore", -1}})["code"], "ok");
}

}  // namespace
