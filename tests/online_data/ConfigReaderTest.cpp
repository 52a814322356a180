// Reading the configuration document: the packaged one in full, the tables'
// arithmetic, and what becomes of bad or missing values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DataFixture.h"
#include "frame/vos/BotVO.h"
#include "online/data/ConfigReader.h"

namespace {

using data_test::json;
using data_test::packagedConfigXml;
using online::data::ConfigReader;

// The test goes on after a refused document: EXPECT_TRUE only records the failure, since gtest's
// ASSERT macros cannot be used in a function that returns a value. The caller then gets an empty
// Config, so it has to check sizes before it indexes into a list.
ConfigReader::Config parseOrFail(const std::string& xml) {
    auto config = ConfigReader::parse(xml);
    EXPECT_TRUE(config.has_value()) << "the document was refused";
    return config ? std::move(*config) : ConfigReader::Config{};
}

// Runs the real document through parse() and checks two things: that nothing was left at its
// default, for which the loop uses loose bounds such as "above 0", and that a few known values
// arrived exactly. Changing the packaged document can therefore break the exact numbers at the end
// without any fault in the reader.
TEST(ConfigReader, PackagedDocumentFillsEverySaloonFieldAndTable) {
    const ConfigReader::Config config = parseOrFail(packagedConfigXml());
    // Has to be an ASSERT: saloons[2] is read further down, and a refused document leaves the list
    // empty.
    ASSERT_EQ(config.saloons.size(), 5u);
    for (std::size_t i = 0; i < config.saloons.size(); ++i) {
        const auto& saloon = *config.saloons[i];
        // Adds the saloon's id to each failure message of this round of the loop, because the
        // checks below name neither the saloon nor the field.
        SCOPED_TRACE(saloon.id.get());
        EXPECT_EQ(saloon.id.get(), "s" + std::to_string(i + 1)) << "saloons out of lobby order";
        EXPECT_FALSE(saloon.opened.get()) << "a configured saloon must start closed";
        // The reader gives 0 for a number it cannot use, so a value above 0 shows that the field
        // was found under its own name. A new integer field of the saloon has to be added to this
        // list by hand to be covered.
        for (std::int32_t value : {saloon.minPlayerLevel.get(),
                                   saloon.versusXP.get(),
                                   saloon.versusCoinsReward.get(),
                                   saloon.versusCashReward.get(),
                                   saloon.versusCooldown.get(),
                                   saloon.versusCoinsCost.get(),
                                   saloon.versusCashCost.get(),
                                   saloon.versusNoCooldownCoinsCost.get(),
                                   saloon.tournament4XP.get(),
                                   saloon.tournament4CoinsReward.get(),
                                   saloon.tournament4CashReward.get(),
                                   saloon.tournament4Cooldown.get(),
                                   saloon.tournament4CoinsCost.get(),
                                   saloon.tournament4CashCost.get(),
                                   saloon.tournament8XP.get(),
                                   saloon.tournament8CoinsReward.get(),
                                   saloon.tournament8CashReward.get(),
                                   saloon.tournament8Cooldown.get(),
                                   saloon.tournament8CoinsCost.get(),
                                   saloon.tournament8CashCost.get(),
                                   saloon.bonusXP.get(),
                                   saloon.bonusGameCoinsReward.get(),
                                   saloon.bonusGameCashReward.get(),
                                   saloon.bonusCooldown.get()}) {
            EXPECT_GT(value, 0) << "an integer field of the saloon was not read";
        }
        // An unusable timer id ends up as an empty string, which makes emptiness the sign of a
        // field that was not read.
        for (const std::string& timer :
             {saloon.versusTimerId.get(), saloon.tournament4TimerId.get(),
              saloon.tournament8TimerId.get(), saloon.bonusTimerId.get()}) {
            EXPECT_FALSE(timer.empty()) << "a timer id of the saloon was not read";
        }
        EXPECT_GT(saloon.bonusPointsToCoins.get(), 0);
        const auto& bot = saloon.defaultBot.get();
        // An ASSERT again, as the lines below dereference the bot.
        ASSERT_TRUE(bot) << "no default bot";
        EXPECT_EQ(bot->id(), saloon.id.get());
        EXPECT_FALSE(bot->name.empty()) << "the bot was not named by its saloon id";
        EXPECT_EQ(bot->baseMinAiDelays.size(), 4u);
        // The bot holds each list twice: a base list as configured and a working list. Straight
        // after reading, the two must be equal.
        EXPECT_EQ(bot->minAiDelays, bot->baseMinAiDelays);
        EXPECT_EQ(bot->maxAiDelays, bot->baseMaxAiDelays);
        EXPECT_EQ(bot->jokerChances, bot->baseJokerChances);
        // Strictly greater, so two delays that were both left at 0 fail here as well.
        EXPECT_GT(bot->baseMaxTerminateDelay, bot->baseMinTerminateDelay);
        EXPECT_EQ(bot->minTerminateDelay, bot->baseMinTerminateDelay);
    }
    EXPECT_EQ(config.saloons[2]->minPlayerLevel.get(), 6) << "attribute values must read too";
    EXPECT_EQ(config.playerLevels.size(), 20u);
    EXPECT_EQ(config.chatMessages.size(), 7u) << "one chat line per row of the chat matrix";
    EXPECT_EQ(config.cashPackages.size(), 4u);
    EXPECT_EQ(config.coinPackages.size(), 3u);
    EXPECT_EQ(config.locales.size(), 12u);
    EXPECT_EQ(config.solitaireBonus, 150);
    EXPECT_EQ(config.magicJokerPrice, 2);
    EXPECT_EQ(config.undoPrice, 25);
    EXPECT_EQ(config.levelUpCashAward, 3);
    EXPECT_EQ(config.levelUpCoinsAward, 200);
    ASSERT_TRUE(config.basePoints && config.extraPoints);
    EXPECT_EQ(config.basePoints->at("14"), 20);
    ASSERT_TRUE(config.botChoose.has_value());
    EXPECT_EQ(config.botChoose->size(), 3u) << "one table per round";
    // The table is nested by round, then by highest owned saloon, then by the saloon being played,
    // and ends in a flat list of ids. An id's share of the list is its chance: 75 times "s1" among
    // 100 entries stands for 0.75.
    const auto& list = config.botChoose->at("1").at("s2").at("s1");
    EXPECT_EQ(list.size(), 100u);
    EXPECT_EQ(std::count(list.begin(), list.end(), "s1"), 75);
    EXPECT_EQ(config.botChoose->at("3").at("s3").at("s2").size(), 100u)
        << "0.65 and 0.35 must give exactly 100 entries";
}

// Checks how a chance turns into a number of list entries: the chance times 100, with a fraction
// giving one more entry. 0.255 makes 25.5 and so 26 entries. In double arithmetic 0.07 * 100 comes
// out slightly above 7, so a bare ceil would give 8; the third case guards against that.
TEST(ConfigReader, BotChoiceListCountsEachChanceUpToWholeEntries) {
    struct Case {
        const char* name;
        // One "playing" record as it comes from the document: saloon ids as keys and chances as
        // text, not as numbers.
        json playing;
        // Expected number of entries for each id. An id may be named here without being in the
        // record, as s6 is, to show that a missing chance adds nothing.
        std::vector<std::pair<std::string, long>> counts;
    };
    const std::vector<Case> cases{
        {"0.255 gives 26", {{"s2", "0.255"}}, {{"s2", 26}}},
        {"0.25 gives 25", {{"s1", "0.25"}}, {{"s1", 25}}},
        {"0.07 gives 7, not 8", {{"s3", "0.07"}}, {{"s3", 7}}},
        {"0 and a missing s6 give none",
         {{"s5", "0"}, {"s4", "1"}},
         {{"s5", 0}, {"s6", 0}, {"s4", 100}}},
        {"a chance above 1 counts as 0", {{"s1", "50"}, {"s2", "0.5"}}, {{"s1", 0}, {"s2", 50}}},
        {"a negative or broken chance counts as 0",
         {{"s1", "-0.3"}, {"s2", "abc"}},
         {{"s1", 0}, {"s2", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = ConfigReader::botChoiceList(c.playing);
        for (const auto& [id, count] : c.counts) {
            EXPECT_EQ(std::count(list.begin(), list.end(), id), count) << id;
        }
    }
    // 0.01 gives one entry for each id, so the whole list can be compared and its order seen
    // directly.
    const auto ordered =
        ConfigReader::botChoiceList({{"s3", "0.01"}, {"s1", "0.01"}, {"s7", "0.01"}});
    EXPECT_EQ(ordered, (std::vector<std::string>{"s1", "s3", "s7"})) << "ids in the order s1 to s7";
}

// The value at position i belongs to card i + 2, so 13 values fill the keys "2" to "14". The "sum"
// entry counts each value four times: 1 to 13 add up to 91, and 4 * 91 is 364.
TEST(ConfigReader, PointTableMapsCardValuesAndTheSumOfAllCards) {
    const auto table = ConfigReader::pointTable({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    EXPECT_EQ(table.at("2"), 1);
    EXPECT_EQ(table.at("14"), 13);
    EXPECT_EQ(table.at("sum"), 364);
    // Only cards 2 and 3 are given and the second value is NaN. Both the NaN and the absent cards
    // must become 0 before the sum is taken, since one NaN would turn the whole sum into NaN; what
    // remains is 4 * 5 = 20.
    const auto shortTable = ConfigReader::pointTable({5, NAN});
    EXPECT_EQ(shortTable.at("2"), 5);
    EXPECT_EQ(shortTable.at("3"), 0) << "a broken value counts as 0";
    EXPECT_EQ(shortTable.at("14"), 0) << "a missing value counts as 0";
    EXPECT_EQ(shortTable.at("sum"), 20);
}

// The package lists are parallel and joined by position, with coinsPackages deciding how many
// packages there are. The third amount has no partner in the other lists, which makes it the case
// for missing parts.
TEST(ConfigReader, PackagesComputeDiscountsAndKeepMissingPartsNaN) {
    const auto config = ConfigReader::read({{"coinsPackages", "100,200,300"},
                                            {"coinsPrice", "1.99,2.50"},
                                            {"coinsNoDiscountPrice", "3.99,2.50"},
                                            {"coinsTags", "2,1"}});
    ASSERT_EQ(config.coinPackages.size(), 3u);
    // 1 - 1.99 / 3.99 is about 0.501.
    EXPECT_EQ(config.coinPackages[0].entry.discount, 50) << "50.1 is cut to 50";
    // Tag 2 sets bestValue and tag 1 sets goodValue; a package without a tag gets neither.
    EXPECT_TRUE(config.coinPackages[0].entry.bestValue);
    EXPECT_EQ(config.coinPackages[0].displayPrice, "1.99");
    EXPECT_EQ(config.coinPackages[1].entry.discount, 0) << "equal prices give no discount";
    EXPECT_TRUE(config.coinPackages[1].entry.goodValue);
    const auto& third = config.coinPackages[2].entry;
    // NaN never equals itself, so isnan is needed here in place of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(third.price) && std::isnan(third.noDiscountPrice));
    // The discount must not be worked out from the NaN prices: it is a plain 0 when they are
    // missing.
    EXPECT_EQ(third.discount, 0);
    EXPECT_FALSE(third.bestValue || third.goodValue);
    EXPECT_EQ(config.coinPackages[2].displayPrice, "");
    EXPECT_EQ(config.coinPackages[2].index, 2u);
}

// Uses read() on ready JSON, which skips the XML step, and gives "saloon" as a single object where
// several saloons would come as an array.
TEST(ConfigReader, BotListsRoundToHundredthsForWorkingAndBaseLists) {
    const auto config = ConfigReader::read(
        {{"saloons",
          {{"saloon", {{"id", "s1"}, {"minAiDelay", "1.234,2.5"}, {"jokerChances", "0.126"}}}}}});
    ASSERT_EQ(config.saloons.size(), 1u) << "a lone saloon element is a list of one";
    const auto& bot = *config.saloons[0]->defaultBot.get();
    // The vectors are compared exactly, so rounding 1.234 has to yield the very double that the
    // literal 1.23 stands for.
    EXPECT_EQ(bot.minAiDelays, (std::vector<double>{1.23, 2.5}));
    EXPECT_EQ(bot.baseMinAiDelays, (std::vector<double>{1.23, 2.5}));
    EXPECT_EQ(bot.baseJokerChances, (std::vector<double>{0.13}));
}

// Puts one bad value of each kind beside good ones, to show that a bad value costs only itself and
// not the document. What happens to it depends on the field: it is dropped, set to 0 or an empty
// string, or kept as NaN to hold its place.
TEST(ConfigReader, BadValuesAreDroppedOrDefaulted) {
    json saloons = json::array();
    saloons.push_back({{"id", "s1"},
                       {"versusCashCost", "-5"},
                       {"versusCooldown", "12.9"},
                       {"versusTimerId", "../etc"},
                       {"minAiDelay", "1,nope,-3,99999"},
                       {"minTerminateDelay", "x"}});
    saloons.push_back({{"id", "../../s2"}});
    // Repeats the first id but carries no other fields. The cooldown of 12 found below therefore
    // also proves that the first of the two saloons is the one kept.
    saloons.push_back({{"id", "s1"}});
    const auto config = ConfigReader::read({{"saloons", {{"saloon", saloons}}},
                                            {"playerLevels", "0,x,100"},
                                            {"languages", "en,../../x,fr"},
                                            {"chat", "chat_hi,,bad key"},
                                            {"cashPackages", "10,-1,abc,30"},
                                            {"magicJokerPrice", "-2"},
                                            {"basePoints", "1,2,3"}});
    ASSERT_EQ(config.saloons.size(), 1u) << "a bad id and a repeated id are dropped";
    const auto& saloon = *config.saloons[0];
    EXPECT_EQ(saloon.versusCashCost.get(), 0) << "a negative price is no price";
    EXPECT_EQ(saloon.versusCooldown.get(), 12) << "a real is truncated";
    EXPECT_EQ(saloon.versusTimerId.get(), "");
    const auto& bot = *saloon.defaultBot.get();
    // Text, a negative number and a too large one become NaN and are not removed, so that every
    // later delay keeps its index in the list.
    ASSERT_EQ(bot.baseMinAiDelays.size(), 4u) << "bad delays keep their positions";
    EXPECT_EQ(bot.baseMinAiDelays[0], 1);
    EXPECT_TRUE(std::isnan(bot.baseMinAiDelays[1]) && std::isnan(bot.baseMinAiDelays[2]) &&
                std::isnan(bot.baseMinAiDelays[3]));
    EXPECT_EQ(bot.baseMinTerminateDelay, 0);
    // Follows the NaN delays one step further: resetBotStats() builds the working delays from the
    // base list, and no NaN may get through to them.
    frame::vos::BotVO copy;
    copy.baseMinAiDelays = bot.baseMinAiDelays;
    copy.resetBotStats();
    for (double d : copy.minAiDelays) {
        EXPECT_TRUE(std::isfinite(d)) << "the bot must fall back to finite pauses";
    }
    // Here the broken entry is removed and the list closes up, unlike the delays above.
    EXPECT_EQ(config.playerLevels, (std::vector<double>{0, 100}));
    EXPECT_EQ(config.locales, (std::vector<std::string>{"en", "fr"}));
    EXPECT_EQ(config.chatMessages, (std::vector<std::string>{"chat_hi"}));
    ASSERT_EQ(config.cashPackages.size(), 2u);
    // "10,-1,abc,30" leaves 10 and 30, and 30 keeps its original position 3, not its new place 1.
    EXPECT_EQ(config.cashPackages[1].index, 3u) << "a dropped package keeps the others' ids";
    EXPECT_EQ(config.magicJokerPrice, 0);
    // Three values are given, the other ten cards count as 0: 4 * (1 + 2 + 3) = 24.
    EXPECT_EQ(config.basePoints->at("sum"), 24);
    EXPECT_FALSE(config.botChoose.has_value()) << "no botChances, no new table";
}

// An empty object is still a readable configuration. The lists of levels and languages must not
// come back empty: they hold one default entry each, level value 0 and "en".
TEST(ConfigReader, MissingValuesFallBackToSafeOnes) {
    const auto config = ConfigReader::read(json::object());
    EXPECT_TRUE(config.saloons.empty());
    EXPECT_EQ(config.playerLevels, (std::vector<double>{0}));
    EXPECT_EQ(config.locales, (std::vector<std::string>{"en"}));
    EXPECT_EQ(config.solitaireBonus, 0) << "a NaN bonus would wipe out the score it is added to";
    // Unlike botChoose, which stays unset without its source, the point table exists even when all
    // its values are 0, so looking up "sum" works.
    ASSERT_TRUE(config.basePoints.has_value());
    EXPECT_EQ(config.basePoints->at("sum"), 0);
}

// botChances, highestOwned and playing are each a single object here and not an array, and the
// reader has to accept that at all three levels. at() throws if one of them was skipped; the
// chance "1" then gives 100 entries.
TEST(ConfigReader, LoneBotChanceElementsStillCount) {
    const auto config = ConfigReader::read(
        {{"botChances",
          {{"round", "2"},
           {"highestOwned", {{"id", "s3"}, {"playing", {{"id", "s1"}, {"s2", "1"}}}}}}}});
    ASSERT_TRUE(config.botChoose.has_value());
    EXPECT_EQ(config.botChoose->at("2").at("s3").at("s1").size(), 100u);
}

// Builds 32 rounds of 16 owned by 16 played saloons, each with seven chances of 1. Uncut, that
// would be 32 * 16 * 16 * 7 * 100 = 5,734,400 strings.
TEST(ConfigReader, HugeBotChoiceTableIsCutToABoundedSize) {
    json playing = json::array();
    for (int p = 1; p <= 16; ++p) {
        json entry = {{"id", "s" + std::to_string(p)}};
        for (int n = 1; n <= 7; ++n) {
            entry["s" + std::to_string(n)] = "1";
        }
        playing.push_back(entry);
    }
    json owned = json::array();
    for (int h = 1; h <= 16; ++h) {
        owned.push_back({{"id", "s" + std::to_string(h)}, {"playing", playing}});
    }
    json rounds = json::array();
    for (int r = 1; r <= 32; ++r) {
        // The round is a JSON number here, while the test above passes it as text.
        rounds.push_back({{"round", r}, {"highestOwned", owned}});
    }
    const auto config = ConfigReader::read({{"botChances", rounds}});
    ASSERT_TRUE(config.botChoose.has_value());
    std::size_t total = 0;
    for (const auto& [round, byHighest] : *config.botChoose) {
        for (const auto& [highest, byPlayed] : byHighest) {
            for (const auto& [played, list] : byPlayed) {
                total += list.size();
            }
        }
    }
    // The table has to be shortened, not thrown away as a whole.
    EXPECT_GT(total, 0u);
    EXPECT_LE(total, 100'000u) << "a hostile table must not take unbounded memory";
}

// parse() reports a refusal as an empty optional, which EXPECT_FALSE reads through its conversion
// to bool. Entities declared in a DOCTYPE can expand a short text into a huge one, so a size limit
// on the input alone would not bound the result.
TEST(ConfigReader, RefusesDocumentsThatAreNoConfiguration) {
    EXPECT_FALSE(ConfigReader::parse("not xml at all <"));
    EXPECT_FALSE(ConfigReader::parse(
        "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"b\">]><xml>&a;</xml>"))
        << "a DOCTYPE must be refused";
    EXPECT_FALSE(ConfigReader::parse("<xml>just text</xml>"));
    EXPECT_FALSE(ConfigReader::parse(std::string(ConfigReader::MAX_DOCUMENT_BYTES + 1, ' ')));
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += "<a>";
    EXPECT_FALSE(ConfigReader::parse("<xml>" + deep + "</xml>")) << "nesting must be bounded";
}

}  // namespace
