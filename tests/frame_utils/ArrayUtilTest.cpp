/*
 * Compares two array helper families that share names but not behaviour: the framework's ArrayUtil
 * and the game module's, reached through the game alias. The framework shuffle returns a copy and
 * its removal drops every match, while the game versions shuffle in place and remove one match.
 * JSON lists are used alongside vectors to cover loose equality and rows with missing or
 * non-numeric values. Random results are fixed by a RandomScope that must be alive while the
 * helper draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/core/utils/ArrayUtil.h"
#include "frame/korvessa/utils/ArrayUtil.h"
#include "frame_utils/RandomScope.h"

namespace {

using frame::core::utils::ArrayUtil;
using frame::core::utils::RemoveChosen;
using frame::core::utils::Rounding;
using frame::core::utils::ScriptedRandomSource;
using frame::core::utils::SeededRandomSource;
using frame_utils_test::RandomScope;
using nlohmann::json;
namespace game = frame::korvessa::utils;

// Takes its argument by value, so the caller's list keeps its order and can still be compared
// afterwards.
std::vector<int> sorted(std::vector<int> list) {
    std::sort(list.begin(), list.end());
    return list;
}

TEST(FrameArrayUtil, ShuffleReturnsAPermutedCopyAndLeavesTheList) {
    // The seed matters to the last check: a shuffle may legally return the original order, so
    // another seed could make it fail.
    RandomScope scope(std::make_shared<SeededRandomSource>(3));
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<int> shuffled = ArrayUtil::shuffle(list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "the argument is unchanged";
    EXPECT_EQ(sorted(shuffled), list) << "the copy holds the same elements";
    EXPECT_NE(shuffled, list) << "seed 3 moves something";
}

TEST(FrameArrayUtil, ShuffleDrawsEachSwapFromTheWholeList) {
    // With u = 0 every position swaps with the first one: 1 2 3 becomes 3 1 2.
    RandomScope scope(std::make_shared<ScriptedRandomSource>(std::vector<double>{0.0}));
    // Step by step: 1 2 3 stays after the first swap, turns into 2 1 3 after the second and 3 1 2
    // after the third. The single scripted value serves all draws.
    EXPECT_EQ(ArrayUtil::shuffle(std::vector<int>{1, 2, 3}), (std::vector<int>{3, 1, 2}));
}

TEST(GameArrayUtil, ShuffleWorksInPlaceAndReturnsTheOldOrderUnlessNoCopy) {
    RandomScope scope(std::make_shared<ScriptedRandomSource>(std::vector<double>{0.0}));
    std::vector<int> list{1, 2, 3};
    const std::vector<int> before = game::ArrayUtil::shuffle(list);
    EXPECT_EQ(before, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list, (std::vector<int>{3, 1, 2}));

    // Continues from 3 1 2, since the first call changed the list itself: the swaps give 1 3 2 and
    // then 2 3 1.
    const std::vector<int> none = game::ArrayUtil::shuffle(list, game::NoCopy::Yes);
    EXPECT_TRUE(none.empty()) << "noCopy returns an empty list";
    EXPECT_EQ(list, (std::vector<int>{2, 3, 1}));
}

TEST(ArrayUtils, RemoveValueDiffersBetweenTheTwoFamilies) {
    std::vector<int> framework{3, 1, 3};
    ArrayUtil::removeValueFromArray(framework, 3);
    EXPECT_EQ(framework, std::vector<int>{1}) << "the framework removes every match";

    std::vector<int> module{3, 1, 3};
    game::ArrayUtil::removeValueFromArray(module, 3);
    EXPECT_EQ(module, (std::vector<int>{1, 3})) << "the game module removes the first only";

    // Both "3" and 3 go, while true stays because it equals 1, not 3.
    json loose = json::array({"3", 1, 3, true});
    ArrayUtil::removeValueFromArray(loose, json(3));
    EXPECT_EQ(loose, json::array({1, true})) << "\"3\" equals 3 loosely";
    json first = json::array({1, "1", 2});
    // The number 1 matches first and is removed; "1" would match too but survives because the
    // search stops there.
    game::ArrayUtil::removeValueFromArray(first, json(true));
    EXPECT_EQ(first, json::array({"1", 2})) << "true equals 1 loosely";
}

TEST(FrameArrayUtil, RandomElementAndCopies) {
    RandomScope scope(std::make_shared<ScriptedRandomSource>(std::vector<double>{0.5}));
    std::vector<int> list{10, 20, 30, 40};
    // A draw of 0.5 over four elements gives index 2, so both calls pick 30. Only the second takes
    // it out of the list.
    EXPECT_EQ(ArrayUtil::getRandomElement(list), 30);
    EXPECT_EQ(ArrayUtil::getRandomElement(list, RemoveChosen::Yes), 30);
    EXPECT_EQ(list, (std::vector<int>{10, 20, 40}));
    std::vector<int> empty;
    EXPECT_FALSE(ArrayUtil::getRandomElement(empty).has_value());

    // The first occurrence of each value is kept, in the original order.
    EXPECT_EQ(ArrayUtil::createUniqueCopy(std::vector<int>{2, 1, 2, 3, 1}),
              (std::vector<int>{2, 1, 3}));
    EXPECT_TRUE(ArrayUtil::copyArray(json()).is_null()) << "nothing copies to nothing";
    // An object turns into the list of its values, in key order, and the keys are lost.
    EXPECT_EQ(ArrayUtil::toArray(json{{"a", 1}, {"b", 2}}), (std::vector<json>{1, 2}));
}

TEST(FrameArrayUtil, MaxAndMinSkipNonNumbersAndKeepTheEarliestTie) {
    const json rows = json::array({{{"v", -5}, {"id", "a"}},
                                   {{"v", "x"}, {"id", "b"}},
                                   {{"id", "c"}},
                                   {{"v", -2}, {"id", "d"}},
                                   {{"v", -2}, {"id", "e"}},
                                   {{"v", 0}, {"id", "f"}}});
    // The maximum is 0, so zero has to count as a number; the text value and the row without the
    // key are passed over.
    EXPECT_EQ(ArrayUtil::getMaxElement(rows, "v")["id"], "f");
    EXPECT_EQ(ArrayUtil::getMinElement(rows, "v")["id"], "a");
    // All values are negative, so a search starting from 0 would find nothing. The "late" marker
    // tells the two tied rows apart and shows that the earlier one is returned.
    const json negatives = json::array({{{"v", -5}}, {{"v", -2}}, {{"v", -2}, {"late", true}}});
    EXPECT_EQ(ArrayUtil::getMaxElement(negatives, "v"), json({{"v", -2}}));
    // With no number in the list the result is null, not an exception.
    EXPECT_TRUE(ArrayUtil::getMaxElement(json::array({"a", nullptr})).is_null());
    EXPECT_EQ(ArrayUtil::getMinElement(json::array({4, "z", 2.5})), 2.5);

    const std::vector<int> values{4, 9, 1};
    // Plain vectors have no keys, so a callback supplies the number to compare; the element itself
    // is returned.
    auto itself = [](int v) -> std::optional<double> { return v; };
    EXPECT_EQ(ArrayUtil::getMaxElement(values, itself), 9);
}

TEST(FrameArrayUtil, AverageCountsElementsWithoutValues) {
    // The divisor is the element count, 4, not the three that have a value: 7 / 4 = 1.75.
    const json rows = json::array({{{"v", 1}}, {{"v", 2}}, {{"w", 9}}, 4});
    EXPECT_DOUBLE_EQ(ArrayUtil::getAvgValue(rows, "v"), (1 + 2 + 0 + 4) / 4.0)
        << "a row without the key counts but adds nothing; a bare number adds itself";
    EXPECT_EQ(ArrayUtil::getAvgValue(json::array({1, 2}), "", Rounding::Nearest), 2)
        << "halves round up";
    // An empty list gives not-a-number, so callers must test for it before using the average.
    EXPECT_TRUE(std::isnan(ArrayUtil::getAvgValue(json::array())));
}

}  // namespace
