/*
 * Checks friends data in layers: the text's size and syntax first, then its shape as a list or an
 * object, and last the single records, which become users. A list or object that fails is refused
 * whole. A record needs only a usable id to become a user, and its other fields fall back to plain
 * values when they are missing or too long.
 */
#include "online/friends/FriendRecords.h"

#include <algorithm>

#include "platform/codec/Convert.h"
#include "platform/debug/Log.h"
#include "platform/http/HttpClient.h"

namespace online::friends {
namespace {

using platform::codec::Convert;

constexpr const char* MODULE = "friends";

// Plain ASCII ranges, so the result does not depend on the locale. A comma is not allowed, which
// keeps ids apart in comma-separated lists.
bool idCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           c == '-' || c == '.';
}

// A value that is no string passes through as it is, so the callers must still check its shape.
// The length of a text is tested before the parser sees it.
std::optional<nlohmann::json> parseText(const nlohmann::json& data, const char* what) {
    if (!data.is_string()) {
        return data;
    }
    const std::string& text = data.get_ref<const std::string&>();
    if (text.size() > FriendRecords::MAX_TEXT) {
        platform::debug::Log::warn(MODULE, std::string(what) + " is too long; dropped");
        return std::nullopt;
    }
    // With exceptions turned off, broken text comes back as a discarded value, which has to be
    // tested before any use.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        platform::debug::Log::warn(MODULE, std::string(what) + " is not JSON; dropped");
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

std::optional<nlohmann::json> FriendRecords::parseList(const nlohmann::json& data,
                                                       const char* what) {
    std::optional<nlohmann::json> list = parseText(data, what);
    if (!list) {
        return std::nullopt;
    }
    if (!list->is_array()) {
        platform::debug::Log::warn(MODULE, std::string(what) + " is not a list; dropped");
        return std::nullopt;
    }
    // 5000 records pass; 5001 refuse the whole list instead of cutting it.
    if (list->size() > MAX_FRIENDS) {
        platform::debug::Log::warn(MODULE, std::string(what) + " holds too many records; dropped");
        return std::nullopt;
    }
    return list;
}

std::optional<nlohmann::json> FriendRecords::parseObject(const nlohmann::json& data,
                                                         const char* what) {
    std::optional<nlohmann::json> object = parseText(data, what);
    // An empty result was already logged by parseText and is passed on as it is.
    if (object && !object->is_object()) {
        platform::debug::Log::warn(MODULE, std::string(what) + " is not an object; dropped");
        return std::nullopt;
    }
    return object;
}

std::optional<std::string> FriendRecords::socialId(const nlohmann::json& value) {
    // A number written as 12.0 or 1e5 is a float to the parser and is refused, as its digits may
    // already be rounded.
    if (!value.is_string() && !value.is_number_integer()) {
        return std::nullopt;
    }
    // For an integer, dump() writes the plain decimal digits, so the number 12345 and the text
    // "12345" give the same id.
    std::string id = value.is_string() ? value.get<std::string>() : value.dump();
    if (id.empty() || id.size() > MAX_ID || !std::all_of(id.begin(), id.end(), idCharacter)) {
        return std::nullopt;
    }
    return id;
}

std::optional<std::string> FriendRecords::userIdOf(const nlohmann::json& record) {
    return socialId(Convert::member(record, "userId"));
}

// A text over the limit is replaced by the fallback, not shortened.
std::string FriendRecords::boundedText(const nlohmann::json& value, const std::string& fallback) {
    std::optional<std::string> text = Convert::toText(value);
    if (!text || text->size() > MAX_FIELD) {
        return fallback;
    }
    return *text;
}

// Returns null when the record has no usable id, so callers must test the result before storing
// it.
frame::vos::UserPtr FriendRecords::playingFriend(const nlohmann::json& record,
                                                 const PictureOf& pictureOf) {
    std::optional<std::string> id = record.is_object() ? userIdOf(record) : std::nullopt;
    if (!id) {
        platform::debug::Log::warn(MODULE, "a playing friend without a usable userId; left out");
        return nullptr;
    }
    auto user = std::make_shared<frame::vos::UserVO>();
    user->userId = *id;
    // Calling an empty std::function would throw, so a missing lookup gives an empty photo.
    user->photo = pictureOf ? pictureOf(*id) : std::string();
    user->language = boundedText(Convert::member(record, "locale"));
    // The wire spells the score key so.
    user->score = Convert::int32At(record, "sore");
    user->username = boundedText(Convert::member(record, "userName"));
    user->wins = Convert::realAt(record, "wins");
    user->coins = Convert::int32At(record, "coins");
    std::vector<std::string> saloons;
    const nlohmann::json& list = Convert::member(record, "saloons");
    if (list.is_array()) {
        for (const auto& item : list) {
            if (saloons.size() == MAX_SALOONS) {
                break;
            }
            // Entries that are no text or are too long are skipped without a log and do not count
            // towards the 16.
            if (item.is_string() && item.get_ref<const std::string&>().size() <= MAX_ID) {
                saloons.push_back(item.get<std::string>());
            }
        }
    }
    user->saloons = std::move(saloons);
    return user;
}

frame::vos::UserPtr FriendRecords::inviteFriend(const nlohmann::json& element) {
    std::optional<std::string> id =
        element.is_object() ? socialId(Convert::member(element, "uid")) : std::nullopt;
    if (!id) {
        platform::debug::Log::warn(MODULE, "an invite friend without a usable uid; left out");
        return nullptr;
    }
    auto user = std::make_shared<frame::vos::UserVO>();
    user->userId = *id;
    user->username = boundedText(Convert::member(element, "first_name"));
    std::string photo = boundedText(Convert::member(element, "pic_square"));
    // Quote marks are removed before the address is checked, so the check sees exactly the text
    // that is stored.
    photo.erase(std::remove(photo.begin(), photo.end(), '"'), photo.end());
    if (!photo.empty() && !platform::http::isAllowedRemoteUrl(photo)) {
        platform::debug::Log::warn(MODULE, "an invite friend's picture is no web address; dropped");
        // Only the picture is lost; the friend stays in the list without one.
        photo.clear();
    }
    user->photo = photo;
    user->isFBFriend = true;
    return user;
}

}  // namespace online::friends
