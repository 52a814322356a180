// The framework's text helpers: trimming and replacing, HTML escaping, time
// and number formatting, the parsing of localised store prices and version
// numbers.
#pragma once

#include <string>
#include <string_view>

namespace frame::core::utils {

enum class CaseSensitivity { Sensitive, Insensitive };

class StringUtil {
public:
    static bool stringsAreEqual(std::string_view a, std::string_view b,
                                CaseSensitivity caseSensitivity);
    // Characters with a code of 32 or less are trimmed.
    static std::string trim(std::string_view text);
    static std::string ltrim(std::string_view text);
    static std::string rtrim(std::string_view text);
    // Plain text search, not a pattern.
    static std::string replace(std::string_view text, std::string_view search,
                               std::string_view replacement);
    static std::string remove(std::string_view text, std::string_view search);
    static std::string escapeHTMLText(std::string_view text);
    static std::string stripHtml(std::string_view text);
    static std::string capitalize(std::string_view text);
    // 3725 gives 1:02:05, 65 gives 01:05.
    static std::string mmssFormatTime(long long seconds);
    // 1234567 gives 1,234,567; a leading minus counts as a character.
    static std::string addDigitSeparators(double value, std::string_view separator = ",");
    // 1500 gives 1.5k, one million gives 1000k.
    static std::string compressNumber(long long n);
    static std::string addLeadingZero(double number);

    static std::string extractCurrency(std::string_view price);
    // Not-a-number when the text holds no number.
    static double extractAmount(std::string_view price);
    static std::string getDecimalPoint(std::string_view price);
    static bool isCurrencyBeforeAmount(std::string_view price);

    // "ver 1.2.3" gives 123000: six decimal places, one per part.
    static long long getVersionNumber(std::string_view version);

    // A number as the runtime writes it: integers without a fraction, reals
    // with the fewest digits that read back the same, "NaN" for not-a-number.
    static std::string numberToText(double value);
};

}  // namespace frame::core::utils
