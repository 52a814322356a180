/*
 * Pins the text helpers by input and expected output, mostly through small tables whose loops
 * print the failing input. The helpers are called as static functions and the tests share no
 * state, so the order of the cases does not matter. The densest tables are those for prices and
 * version numbers, where the result depends on rules that the calls alone do not show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/core/utils/StringUtil.h"

namespace {

using frame::core::utils::CaseSensitivity;
using frame::core::utils::StringUtil;

struct TextCase {
    std::string input;
    std::string expected;
};

TEST(StringUtil, TrimDropsControlCharactersAndSpaces) {
    EXPECT_EQ(StringUtil::trim(" \t\n ab c \r\x01"), "ab c");
    EXPECT_EQ(StringUtil::ltrim("  ab "), "ab ");
    EXPECT_EQ(StringUtil::rtrim("  ab "), "  ab");
    EXPECT_EQ(StringUtil::trim(" \t "), "") << "nothing but blanks gives the empty text";
}

TEST(StringUtil, ReplaceIsPlainTextNotAPattern) {
    // Read as a pattern, "." would match every character. The dots inside the inserted "[.]" are
    // not searched again either.
    EXPECT_EQ(StringUtil::replace("a.b.c", ".", "[.]"), "a[.]b[.]c");
    EXPECT_EQ(StringUtil::replace("%name% and %name%", "%name%", "Ann"), "Ann and Ann");
    EXPECT_EQ(StringUtil::remove("x-y-z", "-"), "xyz");
    EXPECT_EQ(StringUtil::replace("abc", "", "!"), "abc") << "an empty search changes nothing";
}

TEST(StringUtil, EscapeHtmlTurnsAnExistingAmpMarkerIntoAnEntity) {
    // Escaping is not idempotent: the ampersand of an existing "&lt;" is escaped once more, while
    // "|amp|" ends as a single entity.
    const TextCase cases[] = {
        {"a & b", "a &amp; b"}, {"<b>\"hi\"</b>", "&lt;b&gt;&quot;hi&quot;&lt;/b&gt;"},
        {"it's", "it&apos;s"},  {"|amp|", "&amp;"},
        {"&lt;", "&amp;lt;"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(StringUtil::escapeHTMLText(c.input), c.expected) << c.input;
    }
}

TEST(StringUtil, StripHtmlRemovesShortestTagRuns) {
    EXPECT_EQ(StringUtil::stripHtml("<b>bold</b> and <i>x</i>"), "bold and x");
    EXPECT_EQ(StringUtil::stripHtml("a < b"), "a < b") << "an unclosed bracket stays";
    // Only the closed run "<2>" goes, so the spaces on both sides of it remain, and the later lone
    // ">" is kept.
    EXPECT_EQ(StringUtil::stripHtml("1 <2> 3 > 4"), "1  3 > 4");
}

TEST(StringUtil, CaseAndCapitals) {
    EXPECT_TRUE(StringUtil::stringsAreEqual("Ab", "aB", CaseSensitivity::Insensitive));
    EXPECT_FALSE(StringUtil::stringsAreEqual("Ab", "aB", CaseSensitivity::Sensitive));
    EXPECT_EQ(StringUtil::capitalize("hello World"), "Hello World");
    EXPECT_EQ(StringUtil::capitalize(""), "");
}

TEST(StringUtil, NumberAndTimeTexts) {
    // 3725 is 3600 + 2 * 60 + 5. The hour appears without padding and is left out when it is zero,
    // as in the next two cases.
    EXPECT_EQ(StringUtil::mmssFormatTime(3725), "1:02:05");
    EXPECT_EQ(StringUtil::mmssFormatTime(65), "01:05");
    EXPECT_EQ(StringUtil::mmssFormatTime(0), "00:00");

    EXPECT_EQ(StringUtil::addDigitSeparators(1234567), "1,234,567");
    EXPECT_EQ(StringUtil::addDigitSeparators(123), "123");
    EXPECT_EQ(StringUtil::addDigitSeparators(-123), "-,123") << "the minus counts as a digit";
    EXPECT_EQ(StringUtil::addDigitSeparators(1000, " "), "1 000");

    // The limits are exclusive: 1000 stays plain and a million is still written in k. Digits are
    // cut, not rounded, so 1999 gives 1.9k, and the negative number is left as it is.
    const struct {
        long long n;
        const char* expected;
    } compressed[] = {{1500, "1.5k"}, {1000, "1000"},    {1000000, "1000k"},
                      {1999, "1.9k"}, {2500000, "2.5M"}, {-5000, "-5000"}};
    for (const auto& c : compressed) {
        EXPECT_EQ(StringUtil::compressNumber(c.n), c.expected) << c.n;
    }

    EXPECT_EQ(StringUtil::addLeadingZero(5), "05");
    EXPECT_EQ(StringUtil::addLeadingZero(10), "10");
    // The zero goes in front of the whole text, minus included, because the test is on the value
    // being small and not on its digits.
    EXPECT_EQ(StringUtil::addLeadingZero(-0.5), "0-0.5");
}

// One price text with the answers expected from four separate helpers, which must agree on how the
// text is split.
struct PriceCase {
    std::string text;
    double amount;
    std::string currency;
    std::string decimalPoint;
    bool currencyFirst;
};

TEST(StringUtil, LocalisedPricesAreReadWhateverTheSeparators) {
    // A single separator followed by three digits groups thousands, so "1,234" and "1.234" both
    // give 1234 and report "." as the decimal point. With two digits after it, as in "12,50", it
    // is the decimal point. A text without a currency counts as currency first.
    const PriceCase cases[] = {
        {"US$ 1.99", 1.99, "US$", ".", true},    {"1,99 €", 1.99, "€", ",", false},
        {"€ 1.234,56", 1234.56, "€", ",", true}, {"1,234.56 zł", 1234.56, "zł", ".", false},
        {"12,50", 12.5, "", ",", true},          {"1,234", 1234, "", ".", true},
        {"1.234", 1234, "", ".", true},          {"¥120", 120, "¥", ".", true},
    };
    for (const PriceCase& c : cases) {
        EXPECT_NEAR(StringUtil::extractAmount(c.text), c.amount, 1e-9) << c.text;
        EXPECT_EQ(StringUtil::extractCurrency(c.text), c.currency) << c.text;
        EXPECT_EQ(StringUtil::getDecimalPoint(c.text), c.decimalPoint) << c.text;
        EXPECT_EQ(StringUtil::isCurrencyBeforeAmount(c.text), c.currencyFirst) << c.text;
    }
    EXPECT_TRUE(std::isnan(StringUtil::extractAmount("free"))) << "no digits is not a number";
}

TEST(StringUtil, VersionNumbersHaveSixDecimalPlaces) {
    // The first three parts weigh 100000, 10000 and 1000: 1.9.41 is 100000 + 90000 + 41000 =
    // 231000. Parts may run over, so 1.10 equals 2.0. A part that is no number counts as zero, and
    // a fourth part of zero adds nothing.
    const struct {
        const char* text;
        long long expected;
    } cases[] = {{"1.2", 120000},
                 {"1.2.0.0", 120000},
                 {"ver 1.2.3", 123000},
                 {"v1.9.41", 231000},
                 {"1.10", 200000},
                 {"2.0", 200000},
                 {"", 0},
                 {"3.x.1", 301000}};
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtil::getVersionNumber(c.text), c.expected) << c.text;
    }
}

TEST(StringUtil, NumbersReadAsTheRuntimeWritesThem) {
    EXPECT_EQ(StringUtil::numberToText(1000000), "1000000");
    EXPECT_EQ(StringUtil::numberToText(1.5), "1.5");
    EXPECT_EQ(StringUtil::numberToText(0.1), "0.1");
    EXPECT_EQ(StringUtil::numberToText(-3), "-3");
    EXPECT_EQ(StringUtil::numberToText(std::nan("")), "NaN");
}

}  // namespace
