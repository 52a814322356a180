/*
 * Reads and writes a room in two forms, a JSON object and a row of eight comma-separated values.
 * Both readers apply the same limits to the name and the numbers and give nullopt on the first bad
 * field, so a caller gets a complete room or none. Each writer uses the keys or the order its
 * reader looks for.
 */
#include "platform/net/Room.h"

#include <charconv>
#include <limits>
#include <vector>

namespace platform::net {
namespace {

constexpr std::size_t MAX_ROOM_NAME = 256;
constexpr int MAX_USERS = 1'000'000;

// Succeeds only if the whole text is a number from low to high: "12x", "+5", " 5" and empty text
// fail, and out then keeps its old value.
template <typename T>
bool readInteger(std::string_view text, T& out, T low, T high) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

bool readFlag(std::string_view text, bool& out) {
    if (text == "true" || text == "1") {
        out = true;
    } else if (text == "false" || text == "0") {
        out = false;
    } else {
        return false;
    }
    return true;
}

// A comma in the name would shift every later field of the comma-separated form. The length counts
// bytes, and an empty name passes.
bool validName(const std::string& name) {
    return name.size() <= MAX_ROOM_NAME && name.find(',') == std::string::npos;
}

}  // namespace

nlohmann::json Room::toJson() const {
    return {{"id", id},
            {"name", name},
            {"maxUsers", maxUsers},
            {"userCount", userCount},
            {"isGame", isGame},
            {"isPrivate", isPrivate},
            {"isTemp", isTemp},
            {"isLimbo", isLimbo}};
}

std::optional<Room> Room::fromJson(const nlohmann::json& object) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    auto integer = [&object](const char* key, auto& out, auto low, auto high) {
        auto found = object.find(key);
        if (found == object.end() || !found->is_number_integer()) {
            return false;
        }
        // An unsigned value too big for int64 turns negative here, so the low bound of 0 refuses
        // it. Checking the range before the cast below keeps a large value from being cut down to
        // an int that looks valid.
        auto value = found->get<std::int64_t>();
        if (value < low || value > high) {
            return false;
        }
        out = static_cast<std::remove_reference_t<decltype(out)>>(value);
        return true;
    };
    auto flag = [&object](const char* key, bool& out) {
        auto found = object.find(key);
        // A missing flag reads as false, but one of another type refuses the room.
        if (found == object.end()) {
            out = false;
            return true;
        }
        if (!found->is_boolean()) {
            return false;
        }
        out = found->get<bool>();
        return true;
    };
    Room room;
    auto name = object.find("name");
    if (name == object.end() || !name->is_string()) {
        return std::nullopt;
    }
    room.name = name->get<std::string>();
    if (!validName(room.name) ||
        !integer("id", room.id, std::int64_t{0}, std::numeric_limits<std::int64_t>::max()) ||
        !integer("maxUsers", room.maxUsers, 0, MAX_USERS) ||
        !integer("userCount", room.userCount, 0, MAX_USERS) || !flag("isGame", room.isGame) ||
        !flag("isPrivate", room.isPrivate) || !flag("isTemp", room.isTemp) ||
        !flag("isLimbo", room.isLimbo)) {
        return std::nullopt;
    }
    return room;
}

std::optional<Room> Room::fromValues(std::string_view values) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Stops at nine parts, enough to show there are too many.
    // "7,Lobby,50,3,false,false,true,false" has seven commas and gives eight parts; a trailing
    // comma would add an empty ninth and the row would be refused.
    while (parts.size() < 9) {
        std::size_t comma = values.find(',', start);
        parts.push_back(
            values.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    if (parts.size() != 8) {
        return std::nullopt;
    }
    Room room;
    room.name = std::string(parts[1]);
    if (!readInteger<std::int64_t>(parts[0], room.id, 0,
                                   std::numeric_limits<std::int64_t>::max()) ||
        !validName(room.name) || !readInteger(parts[2], room.maxUsers, 0, MAX_USERS) ||
        !readInteger(parts[3], room.userCount, 0, MAX_USERS) || !readFlag(parts[4], room.isGame) ||
        !readFlag(parts[5], room.isPrivate) || !readFlag(parts[6], room.isTemp) ||
        !readFlag(parts[7], room.isLimbo)) {
        return std::nullopt;
    }
    return room;
}

// Flags are written as words that readFlag takes back; the name goes in unescaped, which works
// only while it holds no comma.
std::string Room::toValues() const {
    auto flag = [](bool value) { return value ? "true" : "false"; };
    return std::to_string(id) + "," + name + "," + std::to_string(maxUsers) + "," +
           std::to_string(userCount) + "," + flag(isGame) + "," + flag(isPrivate) + "," +
           flag(isTemp) + "," + flag(isLimbo);
}

}  // namespace platform::net
