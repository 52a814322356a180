/*
 * Checks how launch parameters are read from loosely typed JSON, where a value may arrive as text,
 * number, boolean, null or list. The constructor converts each known key by the type of its field,
 * so the same input can mean different things: the text "false" is false for a flag, 0 for a real
 * and plain text for a text field. A value of a wrong type is logged and leaves that field at its
 * default without disturbing the others. Several tests separate a missing key from one that is
 * present but empty.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/vos/LaunchParams.h"
#include "platform/debug/Log.h"

using frame::vos::LaunchParams;
using nlohmann::json;

namespace {

TEST(LaunchParams, MissingKeysGiveTheDefaults) {
    LaunchParams p(json::object());
    EXPECT_EQ(p.fbid, "");
    EXPECT_TRUE(p.gameServers.empty());
    EXPECT_FALSE(p.firstRun);
    EXPECT_FALSE(p.isBuyer);
    EXPECT_EQ(p.inviteMode, "2");
    EXPECT_EQ(p.boostBotChance, 0);
    EXPECT_EQ(p.boostBotMinDelayCoeff, 0);
    // Reals do not share one default: this one starts as NaN, while the boost values above start
    // at 0.
    EXPECT_TRUE(std::isnan(p.salePercent));
    EXPECT_FALSE(p.boostBotCoeff().has_value()) << "never set: no coefficient list";
}

TEST(LaunchParams, InviteModeFallsBackToTwoWhenEmpty) {
    EXPECT_EQ(LaunchParams(json{{"inviteMode", ""}}).inviteMode, "2");
    // Null and empty text are treated like a missing key here, unlike for reals, where null gives
    // NaN.
    EXPECT_EQ(LaunchParams(json{{"inviteMode", nullptr}}).inviteMode, "2");
    EXPECT_EQ(LaunchParams(json{{"inviteMode", "1"}}).inviteMode, "1");
    EXPECT_EQ(LaunchParams(json{{"inviteMode", 3}}).inviteMode, "3");
}

TEST(LaunchParams, FlagsFromTextsNumbersAndBooleans) {
    struct Case {
        json value;
        bool expected;
    };
    // Texts and numbers follow different rules: the text "0" is true because it is not empty,
    // while the number 0 is false.
    const Case cases[] = {
        {"false", false}, {"true", true}, {"0", true},  // any non-empty text but "false"
        {"", false},      {true, true},   {false, false},   {1, true},
        {0, false},       {0.5, true},    {nullptr, false},
    };
    for (const auto& c : cases) {
        LaunchParams p(json{{"firstRun", c.value}});
        EXPECT_EQ(p.firstRun, c.expected) << "firstRun from " << c.value.dump();
    }
    LaunchParams both(json{{"firstRun", "false"}, {"isBuyer", "true"}});
    EXPECT_FALSE(both.firstRun);
    EXPECT_TRUE(both.isBuyer);
}

TEST(LaunchParams, RealsFromTextAndTheFalseAndNullRules) {
    EXPECT_EQ(LaunchParams(json{{"boostBotChance", "50"}}).boostBotChance, 50);
    EXPECT_EQ(LaunchParams(json{{"boostBotChance", 12.5}}).boostBotChance, 12.5);
    // The text "false" is a special case that reads as 0; other text that is not a number, such as
    // "lots", reads as NaN.
    EXPECT_EQ(LaunchParams(json{{"boostBotChance", "false"}}).boostBotChance, 0);
    EXPECT_TRUE(std::isnan(LaunchParams(json{{"boostBotChance", "lots"}}).boostBotChance));
    EXPECT_TRUE(std::isnan(LaunchParams(json{{"boostBotChance", nullptr}}).boostBotChance))
        << "a key present without a value stores NaN, not the default 0";
}

TEST(LaunchParams, TextsTakeNumbersInDecimalForm) {
    // Social ids exceed 32 bits.
    LaunchParams p(json{{"fbid", 1234567890123456LL}, {"dataRev", 7}, {"locale", "false"}});
    EXPECT_EQ(p.fbid, "1234567890123456");
    EXPECT_EQ(p.dataRev, "7");
    EXPECT_EQ(p.locale, "false") << "the text \"false\" stays a text";
}

TEST(LaunchParams, BoostCoefficientsSplitAtCommas) {
    // The order is joker chance, minimum pause, maximum pause. The raw pieces stay available as
    // texts beside the parsed numbers.
    LaunchParams three(json{{"boostBotCoeff", "10,20,30"}});
    EXPECT_EQ(three.boostBotWandChanceCoeff, 10);
    EXPECT_EQ(three.boostBotMinDelayCoeff, 20);
    EXPECT_EQ(three.boostBotMaxDelayCoeff, 30);
    ASSERT_TRUE(three.boostBotCoeff().has_value());
    EXPECT_EQ(*three.boostBotCoeff(), (std::vector<std::string>{"10", "20", "30"}));

    // The missing pieces become NaN and not 0, so code that uses them has to check before
    // calculating.
    LaunchParams one(json{{"boostBotCoeff", "10"}});
    EXPECT_EQ(one.boostBotWandChanceCoeff, 10);
    EXPECT_TRUE(std::isnan(one.boostBotMinDelayCoeff));
    EXPECT_TRUE(std::isnan(one.boostBotMaxDelayCoeff));

    LaunchParams list(json{{"boostBotCoeff", json::array({10, 20, 30})}});
    EXPECT_EQ(list.boostBotMaxDelayCoeff, 30) << "a list reads as its items joined by commas";

    LaunchParams number(json{{"boostBotCoeff", 15}});
    EXPECT_EQ(number.boostBotWandChanceCoeff, 15);

    // Empty text and null both count as set, in contrast to a missing key, which leaves the list
    // without a value. The first coefficient is then NaN.
    for (const json& empty : {json(""), json(nullptr)}) {
        LaunchParams p(json{{"boostBotCoeff", empty}});
        ASSERT_TRUE(p.boostBotCoeff().has_value()) << empty.dump();
        EXPECT_FALSE(p.boostBotCoeff()->empty()) << "once set the list is never empty";
        EXPECT_TRUE(std::isnan(p.boostBotWandChanceCoeff));
    }
}

TEST(LaunchParams, UnknownKeysLeaveNoTrace) {
    LaunchParams plain(json::object());
    // The second key begins like a known one, so it would reveal matching by prefix.
    LaunchParams p(json{{"pvp", true}, {"boostBotChanceX", 99}});
    EXPECT_EQ(p.boostBotChance, plain.boostBotChance);
    EXPECT_EQ(p.inviteMode, plain.inviteMode);
}

TEST(LaunchParams, GameServersAreAListOfTexts) {
    LaunchParams p(json{{"gameServers", json::array({"127.0.0.1:9339", "10.0.0.2:9339"})}});
    EXPECT_EQ(p.gameServers, (std::vector<std::string>{"127.0.0.1:9339", "10.0.0.2:9339"}));
}

TEST(LaunchParams, WrongTypesAreLoggedAndLeaveTheDefault) {
    // The capture must exist before the parameters are built, because the warnings come from the
    // constructor.
    platform::debug::LogCapture log;
    // Five keys have a type their field cannot take, and only isBuyer is usable. That is why at
    // least five warnings are expected below.
    LaunchParams p(json{{"firstRun", json::object({{"a", 1}})},
                        {"fbid", json::array({1, 2})},
                        {"boostBotChance", json::array({50})},
                        {"gameServers", "127.0.0.1:9339"},
                        {"boostBotCoeff", json::object()},
                        {"isBuyer", "true"}});
    EXPECT_FALSE(p.firstRun);
    EXPECT_EQ(p.fbid, "");
    EXPECT_EQ(p.boostBotChance, 0);
    EXPECT_TRUE(p.gameServers.empty());
    EXPECT_FALSE(p.boostBotCoeff().has_value());
    EXPECT_TRUE(p.isBuyer) << "one bad key must not spoil the others";
    EXPECT_TRUE(log.contains("firstRun"));
    EXPECT_TRUE(log.contains("gameServers"));
    EXPECT_GE(log.count(platform::debug::Level::Warn), 5u);

    // A top-level value that is not an object gets a single warning, and all keys count as
    // missing, so the invite mode is "2".
    platform::debug::LogCapture log2;
    LaunchParams notAnObject(json::array({1, 2}));
    EXPECT_EQ(notAnObject.inviteMode, "2");
    EXPECT_EQ(log2.count(platform::debug::Level::Warn), 1u);
}

TEST(LaunchParams, OverlongServerListIsCut) {
    // A thousand entries go far beyond the limit of 32. The numbered texts show that the front
    // entry is still the first one sent.
    json servers = json::array();
    for (int i = 0; i < 1000; ++i) {
        servers.push_back("h:" + std::to_string(i));
    }
    platform::debug::LogCapture log;
    LaunchParams p(json{{"gameServers", servers}});
    EXPECT_EQ(p.gameServers.size(), 32u);
    EXPECT_EQ(p.gameServers.front(), "h:0");
}

}  // namespace
