/*
 * Checks how a bot's working pauses and joker chances are derived from its configured base lists.
 * Resetting copies and repairs the base lists; boosting recomputes the working lists from the base
 * using the launch parameters and a random draw. The draw is injected, so each test fixes its
 * outcome and can see the range asked for. Further tests cover the lookup by round number and the
 * name that follows from the id.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/vos/BotVO.h"
#include "frame/vos/LaunchParams.h"

using frame::vos::BotVO;
using frame::vos::LaunchParams;
using nlohmann::json;

namespace {

// The two entries of each list differ, so a mix-up of indexes shows in the results. The reset at
// the end fills the working lists that the tests compare.
BotVO configuredBot() {
    BotVO bot;
    bot.setId("s2");
    bot.baseMinAiDelays = {2.0, 1.5};
    bot.baseMaxAiDelays = {3.0, 2.5};
    bot.baseMinTerminateDelay = 10;
    bot.baseMaxTerminateDelay = 20;
    bot.baseJokerChances = {0.2, 0.5};
    bot.resetBotStats();
    return bot;
}

// The text holds the joker, minimum pause and maximum pause coefficients in that order, as
// percentages. The chance is set on the field after construction, which lets a case pass NaN
// directly.
LaunchParams buyer(const std::string& coeff, double chance = 100) {
    LaunchParams p(json{{"isBuyer", true}, {"boostBotCoeff", coeff}});
    p.boostBotChance = chance;
    return p;
}

// Draws a fixed number and records the range asked for.
struct FixedDraw {
    int value;
    // Pointers, because the functor is handed over by value: the range still reaches the test's
    // own variables from a copy.
    int* lo;
    int* hi;
    int operator()(int l, int h) const {
        *lo = l;
        *hi = h;
        return value;
    }
};

TEST(BotVO, BoostShortensPausesAndRaisesJokerChances) {
    BotVO bot = configuredBot();
    int lo = -1, hi = -1;
    // Joker 0, minimum 10 and maximum 20 percent: 2.0 * 0.9 = 1.8 and 3.0 * 0.8 = 2.4 for the
    // first entry, 1.5 * 0.9 = 1.35 and 2.5 * 0.8 = 2.0 for the second.
    LaunchParams params = buyer("0,10,20");
    ASSERT_TRUE(bot.boostBot(&params, FixedDraw{0, &lo, &hi}));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);
    EXPECT_DOUBLE_EQ(bot.minAiDelays[0], 1.8);
    EXPECT_DOUBLE_EQ(bot.maxAiDelays[0], 2.4);
    EXPECT_DOUBLE_EQ(bot.minAiDelays[1], 1.35);
    EXPECT_DOUBLE_EQ(bot.maxAiDelays[1], 2.0);
    EXPECT_EQ(bot.jokerChances, bot.baseJokerChances) << "a joker coefficient of 0 changes nothing";
    EXPECT_EQ(bot.minTerminateDelay, 10) << "give-up bounds are never boosted";
    EXPECT_EQ(bot.maxTerminateDelay, 20);

    // Joker chances grow where pauses shrink: 0.2 * 1.5 = 0.3 and 0.5 * 1.5 = 0.75. The minimum
    // pause returns to 2.0, where boosting the earlier result would have left 1.8.
    LaunchParams jokers = buyer("50,0,0");
    ASSERT_TRUE(bot.boostBot(&jokers, FixedDraw{0, &lo, &hi}));
    EXPECT_DOUBLE_EQ(bot.jokerChances[0], 0.3);
    EXPECT_DOUBLE_EQ(bot.jokerChances[1], 0.75);
    EXPECT_DOUBLE_EQ(bot.minAiDelays[0], 2.0) << "each boost starts again from the base values";
}

TEST(BotVO, BoostRoundsToHundredthsTieUp) {
    BotVO bot;
    bot.baseMinAiDelays = {1.0};
    bot.baseMaxAiDelays = {1.0};
    bot.baseJokerChances = {0.1};
    int lo, hi;
    // The first and third results lie on half a hundredth. Cutting would give 0.87 and 0.10, and
    // rounding halves to even would also give 0.10, so the expected values pin down the rule.
    LaunchParams params = buyer("5,12.5,33.3");
    ASSERT_TRUE(bot.boostBot(&params, FixedDraw{0, &lo, &hi}));
    EXPECT_DOUBLE_EQ(bot.minAiDelays[0], 0.88);   // 0.875 rounds up
    EXPECT_DOUBLE_EQ(bot.maxAiDelays[0], 0.67);   // 0.667
    EXPECT_DOUBLE_EQ(bot.jokerChances[0], 0.11);  // 0.105 rounds up
}

TEST(BotVO, NoBoostWithoutAllThreeConditions) {
    int lo, hi;
    struct Case {
        std::string name;
        LaunchParams params;
        int draw;
    };
    LaunchParams notBuyer(json{{"isBuyer", false}, {"boostBotCoeff", "50,50,50"}});
    notBuyer.boostBotChance = 100;
    LaunchParams noCoeff(json{{"isBuyer", true}});
    noCoeff.boostBotChance = 100;
    // Each row breaks one condition: a buyer, a coefficient list that is set, and a draw strictly
    // below the chance. Draw 0 fails against chance 0 because 0 < 0 is false, and a comparison
    // with NaN is false too. Keep the order, since the fourth row is used again by index below.
    const Case cases[] = {
        {"not a buyer", notBuyer, 0},
        {"no coefficients", noCoeff, 0},
        {"chance 0 never boosts", buyer("50,50,50", 0), 0},
        {"draw 100 against chance 100", buyer("50,50,50", 100), 100},
        {"NaN chance", buyer("50,50,50", LaunchParams::NaN), 0},
    };
    for (const auto& c : cases) {
        BotVO bot = configuredBot();
        EXPECT_FALSE(bot.boostBot(&c.params, FixedDraw{c.draw, &lo, &hi})) << c.name;
        EXPECT_EQ(bot.minAiDelays, bot.baseMinAiDelays) << c.name;
        EXPECT_EQ(bot.jokerChances, bot.baseJokerChances) << c.name;
    }
    BotVO bot = configuredBot();
    EXPECT_FALSE(bot.boostBot(nullptr, FixedDraw{0, &lo, &hi})) << "no launch parameters";
    EXPECT_TRUE(bot.boostBot(&cases[3].params, FixedDraw{99, &lo, &hi})) << "99 is below 100";
}

TEST(BotVO, MissingCoefficientsLeaveTheValuesFinite) {
    BotVO bot = configuredBot();
    int lo, hi;
    // Only the joker coefficient is present, so the pauses keep their base values while 0.2 * 1.1
    // gives 0.22. Multiplying by the NaN coefficients would poison every pause.
    LaunchParams params = buyer("10");  // min and max coefficients are NaN
    ASSERT_TRUE(bot.boostBot(&params, FixedDraw{0, &lo, &hi}));
    EXPECT_EQ(bot.minAiDelays, bot.baseMinAiDelays);
    EXPECT_EQ(bot.maxAiDelays, bot.baseMaxAiDelays);
    EXPECT_DOUBLE_EQ(bot.jokerChances[0], 0.22);
    // An empty text still counts as a coefficient list that is set, so the boost goes ahead with
    // no usable number in it.
    LaunchParams empty = buyer("");
    ASSERT_TRUE(bot.boostBot(&empty, FixedDraw{0, &lo, &hi}));
    for (double d : bot.minAiDelays) {
        EXPECT_TRUE(std::isfinite(d));
    }
    for (double c : bot.jokerChances) {
        EXPECT_TRUE(std::isfinite(c));
    }
}

TEST(BotVO, ResetRestoresBaseAndWorkingListsAreCopies) {
    BotVO bot = configuredBot();
    int lo, hi;
    LaunchParams params = buyer("50,50,50");
    bot.boostBot(&params, FixedDraw{0, &lo, &hi});
    bot.resetBotStats();
    EXPECT_EQ(bot.minAiDelays, bot.baseMinAiDelays);
    EXPECT_EQ(bot.maxAiDelays, bot.baseMaxAiDelays);
    EXPECT_EQ(bot.jokerChances, bot.baseJokerChances);
    // Changes an element and a length, so both kinds of sharing with the base lists would show.
    bot.minAiDelays[0] = 99;
    bot.jokerChances.push_back(1);
    EXPECT_EQ(bot.baseMinAiDelays[0], 2.0) << "a working list must not alias the base list";
    EXPECT_EQ(bot.baseJokerChances.size(), 2u);
}

TEST(BotVO, BadConfigurationListsFallBackToSafeValues) {
    struct Case {
        std::string name;
        std::vector<double> min, max, jokers;
        std::vector<double> wantMin, wantMax, wantJokers;
    };
    const double nan = LaunchParams::NaN;
    // A shorter pause list is extended with its last entry, and an empty one takes over the other
    // list. With both empty the pauses become 1 and 2. A NaN entry is replaced by the same 1 or 2
    // according to its list, not by its neighbour. An empty or NaN joker list gives 0.
    const Case cases[] = {
        {"all empty", {}, {}, {}, {1.0}, {2.0}, {0.0}},
        {"max shorter", {1, 2, 3}, {4}, {0.1}, {1, 2, 3}, {4, 4, 4}, {0.1}},
        {"min shorter", {1}, {4, 5}, {0.1}, {1, 1}, {4, 5}, {0.1}},
        {"min empty", {}, {4, 5}, {}, {4, 5}, {4, 5}, {0.0}},
        {"max empty", {1, 2}, {}, {}, {1, 2}, {1, 2}, {0.0}},
        {"NaN entries", {nan, 2}, {3, nan}, {nan}, {1, 2}, {3, 2}, {0.0}},
    };
    for (const auto& c : cases) {
        BotVO bot;
        bot.baseMinAiDelays = c.min;
        bot.baseMaxAiDelays = c.max;
        bot.baseJokerChances = c.jokers;
        bot.resetBotStats();
        EXPECT_EQ(bot.minAiDelays, c.wantMin) << c.name;
        EXPECT_EQ(bot.maxAiDelays, c.wantMax) << c.name;
        EXPECT_EQ(bot.jokerChances, c.wantJokers) << c.name;
        // Runs from below zero to past the end of the longest list, so any round number must map
        // to an existing entry.
        for (int round = -5; round < 6; ++round) {
            auto [lo, hi] = bot.aiDelayRange(round);
            EXPECT_TRUE(std::isfinite(lo) && std::isfinite(hi)) << c.name << " round " << round;
            EXPECT_TRUE(std::isfinite(bot.jokerChance(round))) << c.name << " round " << round;
        }
    }
}

TEST(BotVO, RoundPicksOneIndexForBothPauseBounds) {
    BotVO bot = configuredBot();
    EXPECT_EQ(bot.aiDelayRange(0), (std::pair<double, double>{2.0, 3.0}));
    // The round wraps over the two entries: 3 gives index 1, and so does -1, which a plain
    // remainder in C++ would turn into a negative index. Round 2 below wraps back to index 0.
    EXPECT_EQ(bot.aiDelayRange(3), (std::pair<double, double>{1.5, 2.5}));
    EXPECT_EQ(bot.aiDelayRange(-1), (std::pair<double, double>{1.5, 2.5}));
    EXPECT_DOUBLE_EQ(bot.jokerChance(2), 0.2);
    BotVO unset;
    EXPECT_EQ(unset.aiDelayRange(1).first, BotVO::FALLBACK_MIN_AI_DELAY)
        << "a bot never reset still answers safely";
    EXPECT_EQ(unset.jokerChance(1), BotVO::FALLBACK_JOKER_CHANCE);
}

TEST(BotVO, IdNamesTheBot) {
    const std::pair<const char*, const char*> names[] = {{"s1", "Nr"}, {"s2", "Pr"}, {"s3", "Lr"},
                                                         {"s4", "Tr"}, {"s5", "Br"}, {"s6", "Sy"}};
    for (const auto& [id, name] : names) {
        BotVO bot;
        bot.setId(id);
        EXPECT_EQ(bot.id(), id);
        EXPECT_EQ(bot.name, name) << id;
    }
    BotVO other;
    other.setId("s7");
    EXPECT_EQ(other.id(), "s7");
    EXPECT_EQ(other.name, "") << "an id outside s1 to s6 leaves the name unset";
}

}  // namespace
