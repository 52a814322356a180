/*
 * Checks the rules for reading loosely typed JSON values as numbers, booleans, texts and lists.
 * Most tests are tables of a value and its expected result, and a failing row prints the value it
 * was reading. A value that does not fit gives the caller's default, or an empty optional from the
 * toX forms, and the defaults are chosen so that a fallback can be told from a real result. The
 * member readers at the end apply the same rules to a field of an object.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/codec/Convert.h"

namespace platform::codec {
namespace {

using nlohmann::json;

struct RealCase {
    json value;
    double expected;  // NaN: the fallback
};

TEST(ConvertTest, RealReadsNumbersAndDecimalTexts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Surrounding blanks, a sign and an exponent are accepted, but the whole text must be a finite
    // decimal number. "12abc" is not read as 12, "1e999" does not become infinity, and true does
    // not count as 1.
    const RealCase cases[] = {
        {1.5, 1.5},
        {7, 7},
        {"12", 12},
        {" 12.5 ", 12.5},
        {"+3", 3},
        {"-0.25", -0.25},
        {"1e3", 1000},
        {"", nan},
        {"12abc", nan},
        {"abc", nan},
        {"inf", nan},
        {"nan", nan},
        {"1e999", nan},
        {"0x10", nan},
        {true, nan},
        {json(), nan},
        {json::array({1}), nan},
        {json::object(), nan},
    };
    for (const RealCase& c : cases) {
        const double got = Convert::real(c.value);
        // NaN is not equal to itself, so these rows need isnan instead of a comparison. The second
        // call with -1 shows that the result is the default and not a NaN that was read.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got)) << c.value.dump() << " gave " << got;
            EXPECT_EQ(Convert::real(c.value, -1), -1) << c.value.dump() << " ignored the default";
        } else {
            EXPECT_EQ(got, c.expected) << "reading " << c.value.dump();
        }
    }
}

TEST(ConvertTest, IntegersTruncateTowardZeroAndClamp) {
    // Fractions are dropped, not rounded down: -12.9 gives -12, not -13. Values out of range stop
    // at the nearest limit. 4294967296 is 2^32, which would become 0 if just its low 32 bits were
    // kept, and here it gives INT32_MAX.
    const std::pair<json, int32_t> cases[] = {
        {12, 12},
        {"12", 12},
        {12.9, 12},
        {-12.9, -12},
        {"7.99", 7},
        {"-7.99", -7},
        {"1e3", 1000},
        {3000000000.0, INT32_MAX},
        {"-3000000000", INT32_MIN},
        {json(4294967296LL), INT32_MAX},
        {json(UINT64_MAX), INT32_MAX},
        {"x", -5},
        {json(), -5},
        {false, -5},
    };
    for (const auto& [value, expected] : cases) {
        // No readable row yields -5, so that result can only be the default.
        EXPECT_EQ(Convert::int32(value, -5), expected) << "reading " << value.dump();
    }
    EXPECT_EQ(Convert::int64(json("1700000000123")), 1700000000123LL);
    // 1e300 is far outside 64 bits, and converting such a double directly is undefined in C++, so
    // the limit has to be applied before the conversion.
    EXPECT_EQ(Convert::int64(json(1e300)), INT64_MAX);
    EXPECT_EQ(Convert::int64(json(-1e300)), INT64_MIN);
}

TEST(ConvertTest, BooleanTakesBooleansAndTheirTexts) {
    const std::pair<json, bool> cases[] = {
        {true, true},     {false, false}, {"true", true}, {"false", false},
        {" true ", true}, {"TRUE", true}, {"yes", true},  {"", true},
        {1, true},        {0, true},      {json(), true}, {json::object(), true},
    };
    // With a default of true every case that is not a boolean or its text
    // keeps the default; with false the boolean cases must still read true.
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Convert::boolean(value, true), expected) << "reading " << value.dump();
    }
    EXPECT_TRUE(Convert::boolean(json("true"), false));
    // "TRUE" gave true in the table, where the default was true, and gives false here. Together
    // the two show that it is not recognised and the default comes back. The same holds for the
    // number 1.
    EXPECT_FALSE(Convert::boolean(json("TRUE"), false));
    EXPECT_FALSE(Convert::boolean(json(1), false));
}

TEST(ConvertTest, ToBooleanSaysWhenThereIsNoBoolean) {
    // Blanks around the word are ignored but its case is not: " true " is a boolean and "False" is
    // none. Without a default, the empty optional keeps "no boolean" apart from false.
    const std::vector<std::pair<json, std::optional<bool>>> cases = {
        {json(true), true},       {json(false), false},          {json("false"), false},
        {json(" true "), true},   {json("False"), std::nullopt}, {json(0), std::nullopt},
        {json(""), std::nullopt}, {json(), std::nullopt}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Convert::toBoolean(value), expected) << "reading " << value.dump();
    }
}

TEST(ConvertTest, FlagFollowsTheRuntimeTruthRule) {
    // Looser than boolean(): every value gets an answer. Among texts, "" and "false" are false, so
    // "0" is true although the number 0 is false. An empty object or array is true, and null is
    // false.
    const std::pair<json, bool> cases[] = {
        {"false", false},
        {"0", true},
        {"true", true},
        {"", false},
        {"x", true},
        {0, false},
        {0.0, false},
        {2, true},
        {-1, true},
        {true, true},
        {false, false},
        {json(), false},
        {json::object(), true},
        {json::array(), true},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Convert::flag(value), expected) << "reading " << value.dump();
    }
}

TEST(ConvertTest, TextGivesDecimalFormsOfNumbers) {
    // A whole number stored as a double loses its fraction, so 3.0 gives "3", and 0.1 stays short
    // instead of showing its full binary expansion. UINT64_MAX would end in 616 if it passed
    // through a double.
    const std::pair<json, const char*> cases[] = {
        {"abc", "abc"}, {12, "12"},       {-3, "-3"},
        {3.0, "3"},     {0.1, "0.1"},     {2.5, "2.5"},
        {true, "true"}, {false, "false"}, {json(UINT64_MAX), "18446744073709551615"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Convert::text(value), expected) << "reading " << value.dump();
    }
    EXPECT_EQ(Convert::text(json(), "none"), "none");
    EXPECT_EQ(Convert::text(json::array({1}), "none"), "none");
    EXPECT_EQ(Convert::toText(json()), std::nullopt);
}

TEST(ConvertTest, ListsSplitTextsAtEveryCommaAndKeepPositions) {
    // The empty part between the two commas is kept, so "c" stays at index 3. Dropping it would
    // shift later entries in lists that are matched by position.
    EXPECT_EQ(Convert::texts(json("a,b,,c")), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(Convert::texts(json("single")), (std::vector<std::string>{"single"}));
    // An empty text is a list with one empty entry, while null below is a list with none.
    EXPECT_EQ(Convert::texts(json("")), (std::vector<std::string>{""}));
    EXPECT_EQ(Convert::texts(json::array({"a", 2})), (std::vector<std::string>{"a", "2"}));
    EXPECT_TRUE(Convert::texts(json()).empty());

    const std::vector<double> reals = Convert::reals(json("10,20.5,x,"));
    // Must hold before the entries are indexed. The comma at the end opens a fourth, empty part.
    ASSERT_EQ(reals.size(), 4u);
    EXPECT_EQ(reals[0], 10);
    EXPECT_EQ(reals[1], 20.5);
    EXPECT_TRUE(std::isnan(reals[2])) << "a non-numeric part must be NaN";
    EXPECT_TRUE(std::isnan(reals[3])) << "an empty part must be NaN";
    EXPECT_EQ(Convert::reals(json(7)), (std::vector<double>{7}));
}

TEST(ConvertTest, AsListTreatsALoneValueAsAListOfOne) {
    EXPECT_EQ(Convert::asList(json::array({1, 2})), json::array({1, 2}));
    // An object counts as one value and is wrapped whole, not split into its members.
    EXPECT_EQ(Convert::asList(json{{"id", "s1"}}), json::array({{{"id", "s1"}}}));
    EXPECT_EQ(Convert::asList(json("x")), json::array({"x"}));
    EXPECT_EQ(Convert::asList(json()), json::array());
}

TEST(ConvertTest, MemberReadersGiveDefaultsForMissingMembersAndNonObjects) {
    const json object = {{"level", "12"}, {"sound", "false"}, {"name", 5}, {"isBuyer", "0"}};
    EXPECT_EQ(Convert::int32At(object, "level"), 12);
    EXPECT_EQ(Convert::int32At(object, "missing", 9), 9);
    // The default is the opposite of the stored value, so false can only come from reading the
    // text "false".
    EXPECT_FALSE(Convert::booleanAt(object, "sound", true));
    EXPECT_TRUE(Convert::booleanAt(object, "missing", true));
    EXPECT_TRUE(Convert::flagAt(object, "isBuyer")) << "a non-empty text other than false is true";
    EXPECT_EQ(Convert::textAt(object, "name"), "5");
    EXPECT_EQ(Convert::textAt(object, "missing", "d"), "d");
    EXPECT_TRUE(std::isnan(Convert::realAt(object, "missing")));
    // An array or a text has no members, so the reader returns the default instead of throwing, as
    // nlohmann's own at() would.
    EXPECT_EQ(Convert::int32At(json::array({1, 2}), "level", 3), 3);
    EXPECT_EQ(Convert::int32At(json("text"), "level", 3), 3);
}

}  // namespace
}  // namespace platform::codec
