/*
 * Tests texts against fixed ASCII forms without changing them. Letters and digits are compared by
 * range, so the answer does not depend on the system's locale and accented letters fail. The two
 * language checks cut at a separator and hand both halves to lettersOf.
 */
#include "online/data/DataChecks.h"

#include <algorithm>

namespace online::data {
namespace {

bool letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

bool lettersOf(std::string_view part, std::size_t lo, std::size_t hi, bool digits) {
    if (part.size() < lo || part.size() > hi) {
        return false;
    }
    return std::all_of(part.begin(), part.end(),
                       [digits](char c) { return letter(c) || (digits && digit(c)); });
}

}  // namespace

bool DataChecks::saloonId(std::string_view id) {
    // The size tests come first so that id[0] and id[1] exist. The digit range refuses "s0" and
    // "s07".
    if (id.size() < 2 || id.size() > 3 || id[0] != 's' || id[1] < '1' || id[1] > '9') {
        return false;
    }
    return id.size() == 2 || digit(id[2]);
}

bool DataChecks::key(std::string_view text) {
    if (text.empty() || text.size() > MAX_KEY) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char c) {
        return letter(c) || digit(c) || c == '_' || c == '-' || c == '.';
    });
}

bool DataChecks::languageCode(std::string_view code) {
    // Only the first separator cuts; a second one lands in the tail and fails there, as in
    // "en-US-x".
    const std::size_t cut = code.find_first_of("_-");
    if (cut == std::string_view::npos) {
        return lettersOf(code, 2, 3, false);
    }
    return lettersOf(code.substr(0, cut), 2, 3, false) &&
           lettersOf(code.substr(cut + 1), 2, 4, true);
}

bool DataChecks::locale(std::string_view text) {
    const std::size_t cut = text.find('_');
    if (cut == std::string_view::npos) {
        return false;
    }
    return lettersOf(text.substr(0, cut), 2, 3, false) &&
           lettersOf(text.substr(cut + 1), 2, 2, false);
}

}  // namespace online::data
