// One room of the game server as the client knows it. On the wire a room is an
// object (room list, join) or, in a pushed room update, eight comma-separated
// values in the order of the fields below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::net {

struct Room {
    std::int64_t id = -1;
    std::string name;
    int maxUsers = 0;
    int userCount = 0;
    bool isGame = false;
    bool isPrivate = false;
    bool isTemp = false;
    bool isLimbo = false;

    nlohmann::json toJson() const;
    // The room, or nullopt when a field is missing or of the wrong type or range.
    static std::optional<Room> fromJson(const nlohmann::json& object);
    // The room from its eight comma-separated values, or nullopt.
    static std::optional<Room> fromValues(std::string_view values);
    std::string toValues() const;

    bool operator==(const Room&) const = default;
};

}  // namespace platform::net
