/*
 * Checks the framework's MathUtil, the game module's class of the same name and the random sources
 * behind them. Pure functions are compared with hand-computed values, with a small tolerance where
 * floating point is inexact. Random functions run inside a RandomScope: scripted draws test exact
 * results and range ends, and seeded draws test coverage over many calls. The two families differ
 * in their ranges, notably for real-valued draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "frame/core/utils/MathUtil.h"
#include "frame/korvessa/utils/MathUtil.h"
#include "frame_utils/RandomScope.h"

namespace {

using frame::core::utils::MathUtil;
using frame::core::utils::ScriptedRandomSource;
using frame::core::utils::SeededRandomSource;
using frame_utils_test::RandomScope;
namespace game = frame::korvessa::utils;

struct RoundCase {
    double value;
    int decimals;
    // Text rather than an enum, so a case can pass a mode that roundNumber does not know.
    const char* mode;
    double expected;
};

TEST(FrameMathUtil, RoundNumberFollowsTheModeAndLeavesUnknownModesAlone) {
    // The value is scaled, rounded and scaled back: 1.256 with floor and 2 decimals goes through
    // 125.6 and 125 to 1.25. Halves go towards positive infinity, so -12.5 becomes -12 and gives
    // -1.2. The unknown mode "trunc" returns 1.256 untouched.
    const RoundCase cases[] = {
        {1.256, 2, "floor", 1.25}, {1.256, 1, "ceil", 1.3},    {1.25, 1, "round", 1.3},
        {-1.25, 1, "round", -1.2}, {1.256, 2, "trunc", 1.256}, {7.0, 0, "floor", 7.0},
    };
    for (const RoundCase& c : cases) {
        EXPECT_NEAR(MathUtil::roundNumber(c.value, c.decimals, c.mode), c.expected, 1e-12)
            << c.value << " with " << c.decimals << " decimals, mode " << c.mode;
    }
    EXPECT_NEAR(MathUtil::roundNumber(1.256), 1.25, 1e-12) << "defaults are 2 decimals, floor";
}

TEST(FrameMathUtil, ToHexWritesBytesInTheChosenOrder) {
    // 305419896 is 0x12345678. By default the lowest byte comes first, but the two digits inside
    // each byte keep their order. The output is always eight digits, padded with zeros.
    EXPECT_EQ(MathUtil::toHex(305419896), "78563412");
    EXPECT_EQ(MathUtil::toHex(305419896, true), "12345678");
    EXPECT_EQ(MathUtil::toHex(255), "ff000000");
    EXPECT_EQ(MathUtil::toHex(255, true), "000000ff");
    EXPECT_EQ(MathUtil::toHex(0xffffffffu), "ffffffff");
}

TEST(FrameMathUtil, AnglesHaveNoNotANumber) {
    EXPECT_EQ(MathUtil::radiansToDegrees(std::nan("")), 0);
    EXPECT_EQ(MathUtil::degreesToRadians(std::nan("")), 0);
    EXPECT_NEAR(MathUtil::radiansToDegrees(std::numbers::pi), 180, 1e-12);
    // Results stay within half a turn of zero: 540 - 360 = 180, -190 + 360 = 170 and 190 - 360 =
    // -170.
    EXPECT_NEAR(MathUtil::unwrapDegrees(540), 180, 1e-12);
    EXPECT_NEAR(MathUtil::unwrapDegrees(-190), 170, 1e-12);
    EXPECT_NEAR(MathUtil::unwrapDegrees(190), -170, 1e-12);
    EXPECT_NEAR(MathUtil::unwrapRadian(3 * std::numbers::pi / 2), -std::numbers::pi / 2, 1e-12);
}

TEST(FrameMathUtil, ListArithmetic) {
    EXPECT_TRUE(std::isnan(MathUtil::average({}))) << "an empty list has no average";
    EXPECT_EQ(MathUtil::average({1, 2, 6}), 3);
    EXPECT_EQ(MathUtil::sum({}), 0);
    EXPECT_EQ(MathUtil::signum(-0.5), -1);
    EXPECT_EQ(MathUtil::signum(0), 0);
    // Without explicit limits the upper bound is 1.
    EXPECT_EQ(MathUtil::clampNumber(2), 1);
    EXPECT_EQ(MathUtil::clampNumber(-3, -2, 5), -2);
}

TEST(FrameMathUtil, ToPolarLosesTheQuadrant) {
    const MathUtil::Polar polar = MathUtil::toPolar({-1, -1});
    EXPECT_NEAR(polar.r, std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(polar.q, 45, 1e-6) << "the one-argument arctangent puts (-1,-1) at 45 degrees";
    // Angles are in degrees: radius 2 at 90 gives 2 * cos = 0 and 2 * sin = 2.
    const auto point = MathUtil::toCartesian({2, 90});
    EXPECT_NEAR(point.x, 0, 1e-6);
    EXPECT_NEAR(point.y, 2, 1e-6);
}

TEST(FrameMathUtil, RandomIntIncludesBothEnds) {
    {
        // The second draw is just below 1, the largest kind a source can give: times 361 it is
        // about 360.99, which floors to 360 and stays in range.
        RandomScope scope(
            std::make_shared<ScriptedRandomSource>(std::vector<double>{0.0, 0.9999999999}));
        EXPECT_EQ(MathUtil::randomInt(0, 360), 0);
        EXPECT_EQ(MathUtil::randomInt(0, 360), 360);
    }
    RandomScope scope(std::make_shared<SeededRandomSource>(7));
    std::set<int> seen;
    // That is about 55 draws per value, so missing one is very unlikely, and the fixed seed makes
    // the outcome the same on every run.
    for (int i = 0; i < 20000; ++i) {
        const int value = MathUtil::randomInt(0, 360);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 360);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 361u) << "every value from 0 to 360 is drawn";
}

TEST(FrameMathUtil, RandomPositionsUseTheirDraws) {
    RandomScope scope(std::make_shared<ScriptedRandomSource>(std::vector<double>{0.5, 0.25}));
    const auto inRect = MathUtil::randomPositionRectangle({10, 20, 100, 40}, 10);
    // The margin moves the start to 20 and shortens the width once, to 90, so x is 20 + 45 = 65.
    // The second draw gives y as 30 + 7.5 = 37.5.
    EXPECT_FLOAT_EQ(inRect.x, 10 + 10 + 0.5f * 90) << "the margin applies on the left only";
    EXPECT_FLOAT_EQ(inRect.y, 20 + 10 + 0.25f * 30);

    // Equal end points leave a line of no length, and the result is that point whatever is drawn.
    const auto same = MathUtil::randomPositionLine({3, 4}, {3, 4});
    EXPECT_EQ(same.x, 3);
    // The explicit 0.5 is the fraction along the line, giving its midpoint.
    const auto along = MathUtil::randomPositionLine({0, 0}, {10, 20}, 0.5);
    EXPECT_FLOAT_EQ(along.x, 5);
    EXPECT_FLOAT_EQ(along.y, 10);
}

TEST(FrameMathUtil, FlipCoinIsTrueAtTheChance) {
    RandomScope scope(std::make_shared<ScriptedRandomSource>(std::vector<double>{0.5, 0.51}));
    EXPECT_TRUE(MathUtil::flipCoin()) << "u equal to the chance counts as heads";
    EXPECT_FALSE(MathUtil::flipCoin());
}

TEST(GameMathUtil, RandomIntegersIncludeBothEndsAndRealsReachMaxPlusOne) {
    RandomScope scope(std::make_shared<SeededRandomSource>(11));
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const double value = game::MathUtil::random(0, 100);
        // The function returns a double even for integer draws, so wholeness has to be checked
        // separately.
        ASSERT_EQ(value, std::floor(value)) << "integer draws are whole";
        seen.insert(static_cast<int>(value));
    }
    EXPECT_EQ(seen.size(), 101u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 100);

    double highest = 0;
    for (int i = 0; i < 20000; ++i) {
        // For 1 and 2 the reals cover 1 up to but not including 3. One draw in twenty lands above
        // 2.9, so 20000 draws are ample for the check on the highest value.
        const double value = game::MathUtil::random(1, 2, game::Integer::No);
        ASSERT_GE(value, 1);
        ASSERT_LT(value, 3);
        highest = std::max(highest, value);
    }
    EXPECT_GT(highest, 2.9) << "reals run up to max + 1";
}

TEST(GameMathUtil, PercentAndAngles) {
    // The whole comes first and the part second: 50 is 25 percent of 200.
    EXPECT_EQ(game::MathUtil::percentOf(200, 50), 25);
    EXPECT_NEAR(game::MathUtil::degreesToRadians(180), std::numbers::pi, 1e-12);
    EXPECT_NEAR(game::MathUtil::radiansToDegrees(std::numbers::pi / 2), 90, 1e-12);
}

TEST(RandomSource, SeededSourcesRepeatAndStayBelowOne) {
    SeededRandomSource a(42);
    SeededRandomSource b(42);
    for (int i = 0; i < 1000; ++i) {
        // Both sources advance once per pass. Each must keep its own state, since a shared
        // generator would hand them alternating values and break the equality.
        const double value = a.next();
        ASSERT_EQ(value, b.next());
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 1);
    }
}

}  // namespace
