/*
 * Converts leaderboard JSON into board users and back. usersOf walks a list and hands its records
 * to userOf, which rejects a record over its id but replaces other unusable fields with zero or
 * empty values. Names, numbers and picture addresses pass through cleanName, numberOf and
 * isSafePictureUrl on the way in, while recordOf writes the same keys that userOf reads. Nothing
 * is kept between calls apart from the compiled patterns.
 */
#include "screens/shop/boards/BoardRecords.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <regex>

namespace screens::shop::boards {

namespace {

using frame::vos::UserPtr;
using frame::vos::UserVO;
using nlohmann::json;

// Kept below the signed 32-bit limit of 2,147,483,647, so a value clamped to it can be cast to
// int32_t without overflow.
constexpr double MAX_VALUE = 2'000'000'000;

bool plainId(const std::string& id) {
    static const std::regex pattern("[A-Za-z0-9_-]{1,64}");
    return std::regex_match(id, pattern);
}

}  // namespace

std::optional<double> BoardRecords::numberOf(const json& value, double low, double high) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    double number = value.get<double>();
    // Tested before clamping, because infinity would otherwise come out as a plausible bound such
    // as 2,000,000,000.
    if (!std::isfinite(number)) {
        return std::nullopt;
    }
    return std::min(std::max(number, low), high);
}

std::string BoardRecords::cleanName(const std::string& name) {
    std::string clean;
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char lead = static_cast<unsigned char>(name[i]);
        // The lead byte gives the length of the character: 0xC3 means two bytes, as 0xC3 >> 5 is
        // 6, while a stray continuation byte such as 0xA9 gives 0 and ends the name.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        if (length == 0 || i + length > name.size()) {
            break;  // not UTF-8 from here on
        }
        // Counts whole characters: with 63 bytes kept, a two-byte character would make 65, so the
        // name ends at 63 rather than in the middle of it.
        if (clean.size() + length > MAX_NAME_BYTES) {
            break;
        }
        if (length > 1 || (lead >= 0x20 && lead != 0x7F)) {
            clean.append(name, i, length);
        }
        i += length;
    }
    return clean;
}

bool BoardRecords::isSafePictureUrl(const std::string& url) {
    static const std::regex secure("https://[A-Za-z0-9.-]+(:[0-9]{1,5})?(/[^\\s]*)?");
    static const std::regex loopback("http://(127\\.0\\.0\\.1|localhost)(:[0-9]{1,5})?(/[^\\s]*)?");
    return url.size() <= 2048 && (std::regex_match(url, secure) || std::regex_match(url, loopback));
}

std::optional<UserPtr> BoardRecords::userOf(const json& record, const std::string& graphBase) {
    if (!record.is_object()) {
        return std::nullopt;
    }
    auto id = record.find("userId");
    if (id == record.end()) {
        return std::nullopt;
    }
    std::string userId;
    if (id->is_string()) {
        userId = id->get<std::string>();
    } else if (id->is_number_unsigned()) {
        userId = std::to_string(id->get<std::uint64_t>());
    }
    // Negative and fractional numbers leave the id empty, which plainId rejects since it asks for
    // at least one character.
    if (!plainId(userId)) {
        return std::nullopt;
    }
    auto user = std::make_shared<UserVO>();
    user->userId = userId;
    auto name = record.find("userName");
    user->username = name != record.end() && name->is_string() ? cleanName(name->get<std::string>())
                                                               : std::string();
    auto field = [&](const char* key) -> double {
        auto found = record.find(key);
        return found == record.end() ? 0 : numberOf(*found, -MAX_VALUE, MAX_VALUE).value_or(0);
    };
    user->wins = field("wins");
    user->coins = static_cast<std::int32_t>(field("coins"));
    if (record.contains("leaderboardRank")) {
        user->leaderboardRank = static_cast<std::int32_t>(field("leaderboardRank"));
    }
    std::string country;
    auto code = record.find("country");
    if (code != record.end() && code->is_string()) {
        country = code->get<std::string>();
    }
    if (country.size() == 2 && std::isalpha(static_cast<unsigned char>(country[0])) &&
        std::isalpha(static_cast<unsigned char>(country[1]))) {
        for (char& c : country) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        user->language = "en_" + country;
    }
    const std::string photo = graphBase + "/" + userId + "/picture";
    // The base is tested by itself as well, because a base of just "https:/" joined with
    // "/42/picture" would match with the user id standing as the host. The second test covers the
    // length once the id is added.
    if (isSafePictureUrl(graphBase) && isSafePictureUrl(photo)) {
        user->photo = photo;
    }
    return user;
}

std::vector<UserPtr> BoardRecords::usersOf(const json& records, const std::string& graphBase) {
    std::vector<UserPtr> users;
    if (!records.is_array()) {
        return users;
    }
    for (const json& record : records) {
        // The limit counts accepted users, so malformed records do not use it up.
        if (users.size() >= MAX_USERS) {
            break;
        }
        if (auto user = userOf(record, graphBase)) {
            users.push_back(*user);
        }
    }
    return users;
}

json BoardRecords::recordOf(const UserVO& user) {
    const double wins = user.wins.get();
    return {{"userId", user.userId.get()},
            {"userName", user.username.get()},
            {"wins", std::isfinite(wins) ? wins : 0.0},
            {"coins", user.coins.get()},
            {"country", user.flag()},
            {"leaderboardRank", user.leaderboardRank.get()}};
}

std::vector<json> BoardRecords::recordsOf(const std::vector<UserPtr>& users) {
    std::vector<json> records;
    for (const auto& user : users) {
        records.push_back(recordOf(*user));
    }
    return records;
}

}  // namespace screens::shop::boards
