/*
 * Checks, through tables of inputs and expected text, how Formatter turns seconds into clock
 * strings and numbers into grouped digits. A time format it does not support gives an empty
 * optional instead of text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/korvessa/utils/Formatter.h"

namespace {

using frame::korvessa::utils::Formatter;

TEST(Formatter, TimeToDateByFormat) {
    // Units larger than the format shows are dropped: 3725 seconds is 01:02:05 but only 02:05 as
    // minutes and seconds. Hours do not wrap at 24, so 360000 gives 100:00. Days round up: 86400
    // is 1, and 90061, just over a day, is 2.
    const struct {
        double seconds;
        std::string_view format;
        const char* expected;
    } cases[] = {
        {59, Formatter::TIME_HH_MM_SS, "00:00:59"}, {3725, Formatter::TIME_HH_MM_SS, "01:02:05"},
        {3725, Formatter::TIME_MM_SS, "02:05"},     {360000, Formatter::TIME_HH_MM, "100:00"},
        {90061, Formatter::TIME_DD, "2"},           {0, Formatter::TIME_MM_SS, "00:00"},
        {86400, Formatter::TIME_DD, "1"},
    };
    for (const auto& c : cases) {
        // Wrapping the expected text in an optional makes an empty result fail the comparison
        // instead of being dereferenced.
        EXPECT_EQ(Formatter::timeToDate(c.seconds, c.format),
                  std::optional<std::string>(c.expected))
            << c.seconds << " as " << c.format;
    }
    EXPECT_EQ(Formatter::timeToDate(59), "00:00:59") << "hh:mm:ss is the default";
}

TEST(Formatter, UnsupportedFormatsGiveNothing) {
    for (std::string_view format :
         {Formatter::DATE_YY_MM_DD_HH_MM_SS, Formatter::DATE_YY_DD_MM_HH_MM_SS,
          Formatter::TIME_HH_MM_SS_MS, std::string_view("ss")}) {
        EXPECT_FALSE(Formatter::timeToDate(100, format).has_value()) << format;
    }
}

TEST(Formatter, ToNumberGroupsThousands) {
    const struct {
        double number;
        // Not-a-number prints as 0, and negative numbers are left ungrouped.
        const char* expected;
    } cases[] = {{999, "999"},        {1000, "1,000"},  {1234567, "1,234,567"},
                 {std::nan(""), "0"}, {-5000, "-5000"}, {100000, "100,000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Formatter::toNumber(c.number), c.expected) << c.number;
    }
    EXPECT_EQ(Formatter::toNumber(1234567, "."), "1.234.567");
}

}  // namespace
