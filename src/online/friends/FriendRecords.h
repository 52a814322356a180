// Reads the friends records that the game server and the web API send: the
// JSON text of a list, a social id, a playing friend's record and an invite
// record. Everything here came from outside, so sizes are bounded and a
// record that does not check out is logged and left out.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/vos/UserVO.h"

namespace online::friends {

class FriendRecords {
public:
    static constexpr std::size_t MAX_TEXT = 1024 * 1024;
    static constexpr std::size_t MAX_FRIENDS = 5000;
    static constexpr std::size_t MAX_ID = 128;
    static constexpr std::size_t MAX_FIELD = 1024;
    static constexpr std::size_t MAX_SALOONS = 16;

    // Gives the profile-picture address of a social id ("" when it has none).
    using PictureOf = std::function<std::string(const std::string& socialId)>;

    FriendRecords() = delete;

    // A list given as JSON text (or as a list already), at most MAX_FRIENDS
    // records; nullopt, logged, for anything else.
    static std::optional<nlohmann::json> parseList(const nlohmann::json& data, const char* what);
    // A JSON object given as text (or as an object already); nullopt, logged, otherwise.
    static std::optional<nlohmann::json> parseObject(const nlohmann::json& data, const char* what);

    // A social id: a text or an integer (64-bit ids stay exact) of letters,
    // digits, "_", "-" and "."; nullopt for anything else.
    static std::optional<std::string> socialId(const nlohmann::json& value);
    // The member "userId" of a record as a social id.
    static std::optional<std::string> userIdOf(const nlohmann::json& record);

    // One "getUserFriends" record as a user.
    static frame::vos::UserPtr playingFriend(const nlohmann::json& record,
                                             const PictureOf& pictureOf);
    // One "inviteFriends" element of "/getFBData" as a user with isFBFriend set.
    static frame::vos::UserPtr inviteFriend(const nlohmann::json& element);

    // A text of at most MAX_FIELD characters, or the fallback.
    static std::string boundedText(const nlohmann::json& value, const std::string& fallback = {});
};

}  // namespace online::friends
