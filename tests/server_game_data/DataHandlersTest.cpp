// The data handlers as functions of a request and a player's data: charges,
// refusals that leave the data alone, levels, saloons and the record's shape.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "server/game/data/DataHandlers.h"
#include "server/game/data/PackagedConfig.h"

namespace {

using nlohmann::json;
using server::game::data::DataHandlers;
using server::game::data::PlayerData;
using server::game::data::Tuning;

// Data handlers are called here directly on a PlayerData in memory, with no connection or login in
// between. Where prices or levels matter, the Tuning comes from the packaged XML and is passed in
// beside the player. A handler answers with a Reply and changes the player it was given, so a test
// checks both, and later steps on the same player start from what earlier ones left. The expected
// numbers are those of the packaged configuration, so a changed price or level there needs changed
// numbers here.
Tuning packaged() {
    auto tuning = Tuning::parse(server::game::data::PackagedConfig::xml());
    EXPECT_TRUE(tuning.has_value()) << "the packaged configuration does not parse";
    // ASSERT_* cannot be used in a function that returns a value, so a failed parse is only
    // recorded and the test goes on with a default Tuning. Further failures in that test may just
    // follow from the first one.
    return tuning.value_or(Tuning{});
}

// Sets the current saloon directly, without joinSaloon, while the list of open saloons holds just
// s1. A test can thus charge s2's prices to a player who has not opened s2.
PlayerData inSaloon(const std::string& saloon, int cash, int coins) {
    PlayerData player;
    player.userId = "p1";
    player.cash = cash;
    player.coins = coins;
    player.saloons = {"s1"};
    player.currentSaloon = saloon;
    return player;
}

// The comparison is of the whole text, so every edit of config.xml has to reach the packaged copy
// too. If the file cannot be opened, the text stays empty and no longer matches the packaged
// configuration.
TEST(DataHandlers, PackagedConfigurationIsTheFileBesideTheHandlers) {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/server/game/data/config.xml");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(server::game::data::PackagedConfig::xml(), text.str());
    const auto reply = DataHandlers::getConfig(server::game::data::PackagedConfig::xml());
    EXPECT_EQ(reply.code, "ok");
    EXPECT_EQ(reply.data, text.str()) << "getConfig answers the XML text as its data";
    const Tuning tuning = packaged();
    EXPECT_EQ(tuning.saloons.size(), 5u);
    EXPECT_EQ(tuning.saloon("s2")->versusCashCost, 3);
    EXPECT_EQ(tuning.saloon("s2")->tournament4TimerId, "tournament_s2");
}

// Both cases start with 10 tickets in s2. A pvp reset costs that saloon's versusCashCost of 3 and
// leaves 7; a tournament reset with quantity 4 costs 5 and leaves 5. The player has no coins, so
// the price must come from tickets alone.
TEST(DataHandlers, ResetCooldownChargesTheJoinedSaloonsPriceAndClearsTheCooldown) {
    const Tuning tuning = packaged();
    struct Case {
        const char* gameType;
        int quantity;
        int expectedCash;
        const char* clearedTimer;
    };
    for (const Case c : {Case{"pvp", 0, 7, "pvp_s2"}, Case{"tournament", 4, 5, "tournament_s2"}}) {
        SCOPED_TRACE(c.gameType);
        PlayerData player = inSaloon("s2", 10, 0);
        // Three entries are needed to tell clearing one from clearing all: the chosen key must go
        // and two must remain, bonus_s2 among them in both cases.
        player.cooldown = {{"pvp_s2", 1766700000}, {"tournament_s2", 1766700001}, {"bonus_s2", 5}};
        const auto reply = DataHandlers::resetCooldown(
            {{"gameType", c.gameType}, {"quantity", c.quantity}}, player, tuning);
        ASSERT_EQ(reply.code, "ok");
        EXPECT_EQ(player.cash, c.expectedCash);
        EXPECT_EQ(player.cooldown.count(c.clearedTimer), 0u);
        EXPECT_EQ(player.cooldown.size(), 2u) << "only that mode's cooldown is cleared";
        EXPECT_EQ(reply.data["cash"], c.expectedCash) << "the answer is the new record";
    }
}

TEST(DataHandlers, RefusedRequestsAreErrorsThatChargeNothing) {
    const Tuning tuning = packaged();
    // The request gets the player by reference so that a case can alter it before calling the
    // handler. The default 10 tickets and 100 coins cover the prices used here, so a case that
    // keeps them is refused for its own reason and not for lack of funds.
    struct Case {
        const char* name;
        std::function<server::game::Reply(PlayerData&)> request;
        std::string reason;
        int cash = 10;
        int coins = 100;
    };
    // Each case short of funds is short by exactly one: 2 tickets against 3, 24 coins against 25,
    // 1 ticket against 2. Coins are the last member, so the undo case must spell out its 10
    // tickets to reach them.
    const std::vector<Case> cases{
        {"too few tickets for the cooldown",
         [&](PlayerData& p) {
             return DataHandlers::resetCooldown({{"gameType", "pvp"}, {"quantity", 0}}, p, tuning);
         },
         DataHandlers::NOT_ENOUGH_TICKETS, 2},
        {"unknown game type",
         [&](PlayerData& p) {
             return DataHandlers::resetCooldown({{"gameType", "bonus"}}, p, tuning);
         },
         "Unknown game type."},
        {"bad quantity",
         [&](PlayerData& p) {
             return DataHandlers::resetCooldown({{"gameType", "pvp"}, {"quantity", "x"}}, p,
                                                tuning);
         },
         "Bad quantity."},
        {"no saloon joined",
         [&](PlayerData& p) {
             // The price of a reset depends on the joined saloon, so without one the request is
             // refused although 10 tickets would be enough.
             p.currentSaloon.clear();
             return DataHandlers::resetCooldown({{"gameType", "pvp"}}, p, tuning);
         },
         "No saloon joined."},
        {"too few coins for an undo",
         [&](PlayerData& p) { return DataHandlers::purchaseUndo(p, tuning); },
         DataHandlers::NOT_ENOUGH_COINS, 10, 24},
        {"too few tickets for a joker",
         [&](PlayerData& p) {
             return DataHandlers::purchaseJoker({{"time", true}}, p, tuning);
         },
         DataHandlers::NOT_ENOUGH_TICKETS, 1},
        {"a joker request of the wrong shape",
         [&](PlayerData& p) {
             return DataHandlers::purchaseJoker({{"time", "yes"}}, p, tuning);
         },
         "Bad joker request."},
        {"joining a closed saloon",
         [&](PlayerData& p) {
             // s5 and s9 are both absent from the player's open list but get different reasons, so
             // a closed saloon is told apart from an unknown one.
             return DataHandlers::joinSaloon({{"saloonId", "s5"}}, p, tuning);
         },
         "This saloon is not open to you yet."},
        {"joining an unknown saloon",
         [&](PlayerData& p) {
             return DataHandlers::joinSaloon({{"saloonId", "s9"}}, p, tuning);
         },
         "No such saloon."},
        {"joining without an id",
         [&](PlayerData& p) {
             // An id that is a number and not a string gets the same answer as an unknown saloon.
             return DataHandlers::joinSaloon({{"saloonId", 1}}, p, tuning);
         },
         "No such saloon."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData player = inSaloon("s2", c.cash, c.coins);
        // Gives the refused resets a cooldown they could clear by mistake; the size check below
        // would then find 0 entries. The player is built anew for each case, so nothing carries
        // over between them.
        player.cooldown = {{"pvp_s2", 1766700000}};
        const auto reply = c.request(player);
        EXPECT_EQ(reply.code, "error");
        EXPECT_EQ(reply.data, c.reason) << "the reason is shown to the player";
        EXPECT_EQ(player.cash, c.cash) << "a refused request charges nothing";
        EXPECT_EQ(player.coins, c.coins);
        EXPECT_EQ(player.cooldown.size(), 1u);
    }
}

TEST(DataHandlers, PurchasesChargeTheirPrices) {
    const Tuning tuning = packaged();
    PlayerData player = inSaloon("s1", 5, 100);
    EXPECT_EQ(DataHandlers::purchaseUndo(player, tuning).code, "ok");
    EXPECT_EQ(player.coins, 75) << "an undo costs 25 coins";
    EXPECT_EQ(DataHandlers::purchaseJoker(json::object(), player, tuning).code, "ok");
    EXPECT_EQ(player.cash, 3) << "a joker costs 2 tickets";
    // The time flag does not change the price: 3 tickets less 2 leaves 1. The answer carries both
    // balances, so the 75 coins left by the undo show up here as well.
    const auto reply = DataHandlers::purchaseJoker({{"time", true}}, player, tuning);
    EXPECT_EQ(reply.data["cash"], 1);
    EXPECT_EQ(reply.data["coins"], 75);
}

TEST(DataHandlers, ExperienceOpensLevelsAndSaloonsAndLevelUpAwardsOncePerLevel) {
    const Tuning tuning = packaged();
    PlayerData player = inSaloon("s1", 0, 0);
    player.xp = 700;  // level 5: s1 from 1 and s2 from 3 are open, s3 needs 6
    // Level and open saloons are derived from the experience here. This has to come before the
    // join, because inSaloon opens s1 alone and s2 would still be refused.
    DataHandlers::refresh(player, tuning);
    EXPECT_EQ(player.level, 5);
    EXPECT_EQ(player.saloons, (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(DataHandlers::joinSaloon({{"saloonId", "s2"}}, player, tuning).data, "s2");
    EXPECT_EQ(player.currentSaloon, "s2");

    // One call makes up for all levels not yet awarded, 2 to 5: 4 x 3 = 12 tickets and 4 x 200 =
    // 800 coins. The second call finds level 5 already awarded and adds nothing.
    DataHandlers::levelUp(player, tuning);
    EXPECT_EQ(player.cash, 12) << "four levels above the last award, 3 tickets each";
    EXPECT_EQ(player.coins, 800);
    DataHandlers::levelUp(player, tuning);
    EXPECT_EQ(player.cash, 12) << "an award is granted once";
    // Experience outside the table is clamped: a negative amount still gives level 1, and a huge
    // one stops at level 20.
    EXPECT_EQ(tuning.levelFor(-5), 1);
    EXPECT_EQ(tuning.levelFor(1e9), 20);
}

TEST(DataHandlers, RecordCarriesListsAndMapsAsJsonTexts) {
    PlayerData player = inSaloon("s1", 4, 9);
    player.cooldown = {{"pvp_s1", 1766700000123}};
    player.saloons = {"s1", "s2"};
    const json record = DataHandlers::record(player).data;
    for (const char* key :
         {"cash", "userName", "coins", "friendCounts", "gifts", "items", "language", "score", "sex",
          "cooldown", "friends", "wins", "saloons", "xp", "xpMultiplier", "level"}) {
        EXPECT_TRUE(record.contains(key)) << key;
    }
    // Lists and maps are strings holding JSON, not nested JSON, so a reader has to parse them a
    // second time. The match is exact, so even a space after the comma would fail.
    EXPECT_EQ(record["saloons"], "[\"s1\",\"s2\"]");
    // This value does not fit in 32 bits, so the check also fails if a cooldown is narrowed on its
    // way into the record.
    EXPECT_EQ(json::parse(record["cooldown"].get<std::string>())["pvp_s1"], 1766700000123);
    EXPECT_EQ(record["gifts"], "[]");
}

TEST(DataHandlers, TuningRefusesDocumentsWithoutSaloons) {
    // The first document is well formed but has no saloons; the second has unclosed tags. Both
    // must give an empty result and not a Tuning without saloons.
    EXPECT_FALSE(Tuning::parse("<xml/>"));
    EXPECT_FALSE(Tuning::parse("<xml><saloons>"));
}

}  // namespace
