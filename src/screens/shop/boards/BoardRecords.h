// Board users made from the user records of a leaderboard reply. A record is
// outside input: its id must be a plain id, its name is cut to a bounded
// length and loses control characters (it is shown as plain text), its
// numbers must be finite and are clamped, its country must be two letters,
// and the picture address is made here from the graph address only when that
// address is https (or http to loopback).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/vos/UserVO.h"

namespace screens::shop::boards {

class BoardRecords {
public:
    static constexpr std::size_t MAX_NAME_BYTES = 64;
    static constexpr std::size_t MAX_USERS = 500;

    // The board user of one record, or nothing for a malformed record.
    static std::optional<frame::vos::UserPtr> userOf(const nlohmann::json& record,
                                                     const std::string& graphBase);
    // The users of a list of records, malformed ones left out; at most MAX_USERS.
    static std::vector<frame::vos::UserPtr> usersOf(const nlohmann::json& records,
                                                    const std::string& graphBase);
    // A cache record of a board user, read back by userOf (with its rank).
    static nlohmann::json recordOf(const frame::vos::UserVO& user);
    static std::vector<nlohmann::json> recordsOf(const std::vector<frame::vos::UserPtr>& users);

    // Whether a picture address may be loaded: https with a host, or http to loopback.
    static bool isSafePictureUrl(const std::string& url);
    // A name cut to MAX_NAME_BYTES on a character boundary, without control characters.
    static std::string cleanName(const std::string& name);
    // A finite number clamped to the range, or nothing.
    static std::optional<double> numberOf(const nlohmann::json& value, double low, double high);
};

}  // namespace screens::shop::boards
