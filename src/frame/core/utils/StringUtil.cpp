/*
 * Works on text byte by byte and returns new strings, without shared state. The price functions
 * trim the text, split it into amount characters and currency, and let classify decide which
 * separator marks the decimals before a real is read. The number formatters build on numberToText,
 * so they agree on how a value is written.
 */
#include "frame/core/utils/StringUtil.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace frame::core::utils {

namespace {

// The cast keeps bytes of 128 and above, as in UTF-8 text, from turning negative and counting as
// blank.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// std::toupper is undefined for negative values other than EOF, hence the cast to unsigned char
// first.
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAmountChar(char c) {
    return isDigit(c) || c == '-' || c == '.' || c == ',';
}

// The longest leading real of the text, as the runtime's parseFloat reads it.
double readLeadingReal(const std::string& text) {
    if (text.empty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars ignores the locale, so the decimal mark must already be a point. The fixed format
    // reads no exponent, and reading stops at the first character that does not fit: "12-5" gives
    // 12.
    auto [ptr, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    if (error != std::errc() || ptr == begin) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return value;
}

enum class Separator { None, Point, Comma, Thousands };

// Which role the first "." or "," plays in an amount of digits and separators.
Separator classify(const std::string& amount) {
    const size_t point = amount.find('.');
    const size_t comma = amount.find(',');
    if (point == std::string::npos && comma == std::string::npos) {
        return Separator::None;
    }
    const size_t length = amount.size();
    // A separator marks decimals when one or two characters follow it. In "12,50" the comma has
    // index 2 and 2 + 3 reaches the length 5, so it does; in "1,234" it has index 1 and 1 + 3
    // falls short, so it groups thousands. A separator at the very end never counts.
    auto amongLastThree = [length](size_t index) {
        return index != std::string::npos && index + 3 >= length && index + 1 != length;
    };
    // The point is tested before the comma, and just the first of each is looked at. "1,234.50" is
    // Point (5 + 3 = 8), while "1.234,50" fails for the point (1 + 3 < 8) and is Comma.
    if (amongLastThree(point)) {
        return Separator::Point;
    }
    if (amongLastThree(comma)) {
        return Separator::Comma;
    }
    return Separator::Thousands;
}

// Reduces a price to digits, minus signs, points and commas. Inner spaces go too, so "1 234,50
// EUR" becomes "1234,50".
std::string amountChars(std::string_view price) {
    std::string kept;
    for (char c : StringUtil::trim(price)) {
        if (isAmountChar(c)) {
            kept += c;
        }
    }
    return kept;
}

std::string withoutChar(const std::string& text, char dropped) {
    std::string result;
    for (char c : text) {
        if (c != dropped) {
            result += c;
        }
    }
    return result;
}

}  // namespace

bool StringUtil::stringsAreEqual(std::string_view a, std::string_view b,
                                 CaseSensitivity caseSensitivity) {
    if (caseSensitivity == CaseSensitivity::Sensitive) {
        return a == b;
    }
    // Folding maps one byte to one byte, so texts of different length cannot match, and the loop
    // can index both by i.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) {
            return false;
        }
    }
    return true;
}

std::string StringUtil::trim(std::string_view text) {
    // The temporary string from ltrim lives until the whole expression ends, so the view that
    // rtrim takes of it stays valid while rtrim makes its copy.
    return rtrim(ltrim(text));
}

std::string StringUtil::ltrim(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && isBlank(text[start])) {
        ++start;
    }
    return std::string(text.substr(start));
}

std::string StringUtil::rtrim(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1])) {
        --end;
    }
    return std::string(text.substr(0, end));
}

std::string StringUtil::replace(std::string_view text, std::string_view search,
                                std::string_view replacement) {
    // An empty search text would be found at every position without moving forward, and the loop
    // would not end.
    if (search.empty()) {
        return std::string(text);
    }
    std::string result;
    size_t position = 0;
    while (true) {
        const size_t found = text.find(search, position);
        if (found == std::string_view::npos) {
            result.append(text.substr(position));
            return result;
        }
        result.append(text.substr(position, found - position));
        result.append(replacement);
        // The search goes on behind the match in the source text, so inserted replacements are not
        // searched and matches do not overlap: "aaa" with "aa" replaced by "b" gives "ba".
        position = found + search.size();
    }
}

std::string StringUtil::remove(std::string_view text, std::string_view search) {
    return replace(text, search, "");
}

std::string StringUtil::escapeHTMLText(std::string_view text) {
    // Each replacement removes every occurrence at once; none of them brings
    // its own search text back, so one pass is the same as repeating it.
    std::string result = replace(text, "&", "|amp|");
    // Ampersands have been set aside by now, so those that the entities bring in are not escaped
    // again. "a<b&c" is "a<b|amp|c" here, then "a&lt;b|amp|c", and ends as "a&lt;b&amp;c".
    result = replace(result, "<", "&lt;");
    result = replace(result, ">", "&gt;");
    result = replace(result, "'", "&apos;");
    result = replace(result, "\"", "&quot;");
    return replace(result, "|amp|", "&amp;");
}

// Drops everything from a "<" to the next ">", both included: "a<b>c" gives "ac". A "<" without a
// closing ">" ends the loop, and the rest is kept as it stands.
std::string StringUtil::stripHtml(std::string_view text) {
    std::string result;
    size_t position = 0;
    while (position < text.size()) {
        const size_t open = text.find('<', position);
        if (open == std::string_view::npos) {
            break;
        }
        const size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        result.append(text.substr(position, open - position));
        position = close + 1;
    }
    result.append(text.substr(std::min(position, text.size())));
    return result;
}

std::string StringUtil::capitalize(std::string_view text) {
    std::string result(text);
    if (!result.empty()) {
        result[0] = upper(result[0]);
    }
    return result;
}

std::string StringUtil::mmssFormatTime(long long seconds) {
    // The hours are not wrapped or padded and appear only when not zero; minutes and seconds have
    // two digits. For 3725 the minutes are 62 % 60 = 2.
    const long long hours = seconds / 3600;
    const long long minutes = (seconds / 60) % 60;
    const long long rest = seconds % 60;
    auto twoDigits = [](long long value) {
        std::string digits = std::to_string(value);
        if (value < 10) {
            digits.insert(0, 1, '0');
        }
        return digits;
    };
    std::string text;
    if (hours != 0) {
        text = std::to_string(hours) + ":";
    }
    return text + twoDigits(minutes) + ":" + twoDigits(rest);
}

std::string StringUtil::addDigitSeparators(double value, std::string_view separator) {
    const std::string digits = numberToText(value);
    std::string result;
    const size_t length = digits.size();
    for (size_t i = 0; i < length; ++i) {
        // A separator goes in front of a character when the number of characters left divides by
        // three. 1234567 gets them at indexes 1 and 4, with 6 and 3 left; i > 0 keeps one from
        // opening the text.
        if (i > 0 && (length - i) % 3 == 0) {
            result.append(separator);
        }
        result += digits[i];
    }
    return result;
}

std::string StringUtil::compressNumber(long long n) {
    if (n > 1000000) {
        // Flooring tenths of a million cuts instead of rounding: 1999999 / 100000 floors to 19,
        // which gives 1.9M.
        return numberToText(std::floor(static_cast<double>(n) / 100000) / 10) + "M";
    }
    if (n > 1000) {
        return numberToText(std::floor(static_cast<double>(n) / 100) / 10) + "k";
    }
    return std::to_string(n);
}

std::string StringUtil::addLeadingZero(double number) {
    const std::string text = numberToText(number);
    // 7 gives "07" and 7.5 gives "07.5", while 10 stays as it is. Not-a-number fails both
    // comparisons and gets no zero.
    return (number > -1 && number < 10) ? "0" + text : text;
}

std::string StringUtil::extractCurrency(std::string_view price) {
    std::string kept;
    for (char c : trim(price)) {
        // The complement of amountChars, less the spaces. All bytes of a multi-byte currency sign
        // pass, so the sign stays whole.
        if (!isAmountChar(c) && c != ' ') {
            kept += c;
        }
    }
    return trim(kept);
}

double StringUtil::extractAmount(std::string_view price) {
    const std::string amount = amountChars(price);
    switch (classify(amount)) {
        case Separator::None:
            // An amount left empty also lands here and reads as not-a-number.
            return readLeadingReal(amount);
        case Separator::Point:
            return readLeadingReal(withoutChar(amount, ','));
        case Separator::Comma: {
            std::string text = withoutChar(amount, '.');
            // classify returns Comma only when it found one, so find succeeds here. "1.234,50"
            // becomes "1234,50", then "1234.50".
            text[text.find(',')] = '.';
            return readLeadingReal(text);
        }
        case Separator::Thousands:
            break;
    }
    // All separators group thousands here: "1.234.567" reads as 1234567.
    return readLeadingReal(withoutChar(withoutChar(amount, '.'), ','));
}

std::string StringUtil::getDecimalPoint(std::string_view price) {
    // Anything but a decimal comma gives a point, including a price without separators.
    return classify(amountChars(price)) == Separator::Comma ? "," : ".";
}

bool StringUtil::isCurrencyBeforeAmount(std::string_view price) {
    return trim(price).starts_with(extractCurrency(price));
}

long long StringUtil::getVersionNumber(std::string_view version) {
    std::string text(version);
    // "ver" must go before the lone "v", or removing the "v" would leave "er" in front of the
    // digits and the first part would read as 0.
    if (const size_t ver = text.find("ver"); ver != std::string::npos) {
        text.erase(ver, 3);
    }
    if (const size_t v = text.find('v'); v != std::string::npos) {
        text.erase(v, 1);
    }
    text = trim(text);
    long long number = 0;
    size_t position = 0;
    for (int part = 0; part < 6; ++part) {
        long long digits = 0;
        // Past the last part, position lies beyond the text and the remaining parts count as 0:
        // "1.2" runs through 1, 12, 120, 1200, 12000 and 120000.
        if (position <= text.size()) {
            const size_t end = std::min(text.find('.', position), text.size());
            // The leading digits of the part; a part is capped so that an
            // absurd version text cannot overflow the sum.
            for (size_t i = position; i < end && isDigit(text[i]) && digits < 1000000; ++i) {
                digits = digits * 10 + (text[i] - '0');
            }
            position = end + 1;
        }
        number = number * 10 + digits;
    }
    return number;
}

std::string StringUtil::numberToText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Negative zero equals 0 too and is caught here, as to_chars would write it as "-0".
    if (value == 0) {
        return "0";
    }
    // The longest fixed texts come from the tiniest doubles, with over 320 decimals, and still
    // fit. to_chars writes no terminator, so the string is built from the pointer range.
    char buffer[400];
    const auto format =
        std::fabs(value) < 1e21 ? std::chars_format::fixed : std::chars_format::general;
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, format);
    if (error != std::errc()) {
        return "NaN";
    }
    return std::string(buffer, end);
}

}  // namespace frame::core::utils
