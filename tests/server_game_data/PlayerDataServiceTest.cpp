// The data handlers installed on the local game server: each request acts on
// the caller's own record, charges are saved before the answer, and nothing
// is answered to a connection that has not logged in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/game/PlayerStore.h"
#include "server/game/data/PlayerDataService.h"
#include "support/PlayerStoreHarness.h"

namespace {

using nlohmann::json;
using test_support::PlayerStoreHarness;

using Player = test_support::LobbyClient;

// Clients log in to a local game server by id, send named requests and read the JSON answers,
// which puts the data handlers behind a real login. What a request did is checked through a later
// answer or by reading the row straight from the harness's store. Each test gets its own harness,
// and a client has to log in before its first request, since the login decides whose record is
// used.
class PlayerDataServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no client is started
        // against a harness without a port or data service.
        ASSERT_NE(harness.port, 0);
        ASSERT_TRUE(harness.data);
    }
    PlayerStoreHarness harness;
};

TEST_F(PlayerDataServiceTest, NewPlayerGetsTheStartingRecordAndTheConfiguration) {
    Player player(harness);
    player.loginAs("5551");
    const json config = player.request("getConfig");
    EXPECT_EQ(config["code"], "ok");
    EXPECT_EQ(config["data"], harness.data->configXml());
    const json reply = player.request("getUserDBInfo", {{"userId", "someone-else"}});
    ASSERT_EQ(reply["code"], "ok");
    const json record = player.record(reply);
    // 500 coins and 10 tickets are the balances from which the other tests count down.
    EXPECT_EQ(record["coins"], 500);
    EXPECT_EQ(record["cash"], 10);
    EXPECT_EQ(record["level"], 1);
    EXPECT_EQ(record["saloons"], "[\"s1\"]");
    EXPECT_EQ(record["userName"], "5551") << "a userId parameter never reaches another player";
}

TEST_F(PlayerDataServiceTest, ChargesArePersistedAndTooFewFundsAreErrors) {
    Player player(harness);
    player.loginAs("5552");
    // Joining comes first because the resets below are priced by the joined saloon. The refused
    // join of s4 must not move the player, which the saved currentSaloon confirms at the end.
    ASSERT_EQ(player.request("joinSaloon", {{"saloonId", "s1"}})["data"], "s1");
    EXPECT_EQ(player.request("joinSaloon", {{"saloonId", "s4"}})["code"], "error");

    // Coins go from 500 to 475. Tickets go from 10 to 8 for a joker, 6 for the pvp reset, 3 for
    // the tournament reset and 1 for the timed joker, so the next joker at 2 tickets is refused.
    EXPECT_EQ(player.record(player.request("purchaseUndo"))["coins"], 475);
    EXPECT_EQ(player.record(player.request("purchaseJoker"))["cash"], 8);
    EXPECT_EQ(player.record(
                  player.request("resetCooldown", {{"gameType", "pvp"}, {"quantity", 0}}))["cash"],
              6);
    EXPECT_EQ(player.record(player.request("resetCooldown",
                                           {{"gameType", "tournament"}, {"quantity", 4}}))["cash"],
              3);
    EXPECT_EQ(player.record(player.request("purchaseJoker", {{"time", true}}))["cash"], 1);

    const json refused = player.request("purchaseJoker");
    EXPECT_EQ(refused["code"], "error");
    EXPECT_EQ(refused["data"], "Not enough tickets.");
    EXPECT_EQ(player.request("storeUserData")["code"], "ok");
    EXPECT_EQ(player.request("persistData")["code"], "ok");

    // Reads the row itself, not the server's answer, so a charge that was answered but never
    // written would show here.
    auto saved = harness.store->find("5552");
    ASSERT_TRUE(saved.has_value()) << "the record was not saved";
    EXPECT_EQ(saved->cash, 1);
    EXPECT_EQ(saved->coins, 475);
    EXPECT_EQ(saved->currentSaloon, "s1");
}

TEST_F(PlayerDataServiceTest, TwoPlayersKeepTheirOwnRecords) {
    Player first(harness);
    first.loginAs("5553");
    Player second(harness);
    second.loginAs("5554");
    // The charge comes after both logins, so a record shared between connections would show 475
    // for the second player too.
    first.request("purchaseUndo");
    EXPECT_EQ(first.record(first.request("getUserDBInfo"))["coins"], 475);
    EXPECT_EQ(second.record(second.request("getUserDBInfo"))["coins"], 500);
}

// The web API records the social network's name of a user whose token it
// checked; the record carries it, a new player's and an older one saved
// under the id alike, and the saved record keeps it.
TEST_F(PlayerDataServiceTest, ASocialPlayerIsNamedAfterTheSocialNetworkNotAfterTheId) {
    server::game::PlayerStore& players = *harness.game->players();
    ASSERT_TRUE(players.recordName("5561", "Ada"));
    server::game::data::PlayerData older;
    older.userId = "5562";
    older.userName = "5562";
    // Differs from the starting 500, so the check below can tell an old record that was kept and
    // renamed from one created afresh.
    older.coins = 321;
    ASSERT_TRUE(harness.store->save(older));
    ASSERT_TRUE(players.recordName("5562", "Bo"));
    ASSERT_TRUE(players.recordName("5562", "Bo Renamed")) << "a later login's name replaces it";
    EXPECT_FALSE(players.nameOf("5563").has_value());

    struct Case {
        const char* id;
        const char* name;
        int coins;
    };
    // The cases are a new player with a recorded name, an older record saved under its id, and a
    // player with no recorded name, who falls back to the id.
    for (const Case& c :
         {Case{"5561", "Ada", 500}, Case{"5562", "Bo Renamed", 321}, Case{"5563", "5563", 500}}) {
        SCOPED_TRACE(c.id);
        Player player(harness);
        player.loginAs(c.id);
        const json record = player.record(player.request("getUserDBInfo"));
        EXPECT_EQ(record["userName"], c.name);
        EXPECT_EQ(record["coins"], c.coins);
        // The join changes the record and so has it saved; the row read next must carry the name
        // as well, not just the answer.
        ASSERT_EQ(player.request("joinSaloon", {{"saloonId", "s1"}})["data"], "s1");
        auto saved = harness.store->find(c.id);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->userName, c.name);
    }
}

}  // namespace
