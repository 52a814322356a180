/*
 * Turns a player's data into the user record for the client and strips separators from texts that
 * go into match records.
 */
#include "server/game/data/PlayerData.h"

#include <algorithm>

namespace server::game::data {

nlohmann::json PlayerData::toRecord() const {
    // Starts as an object so that an empty map dumps as "{}"; a default json value would dump as
    // "null".
    nlohmann::json cooldowns = nlohmann::json::object();
    for (const auto& [timer, start] : cooldown) {
        cooldowns[timer] = start;
    }
    return {{"cash", cash},
            {"userName", userName},
            {"coins", coins},
            {"friendCounts", friendCounts},
            {"gifts", "[]"},
            {"items", "[]"},
            {"language", language},
            {"score", score},
            {"sex", sex},
            {"cooldown", cooldowns.dump()},
            {"friends", friends},
            {"wins", wins},
            {"saloons", nlohmann::json(saloons).dump()},
            {"xp", xp},
            {"xpMultiplier", xpMultiplier},
            {"level", level}};
}

std::string matchRecordItem(std::string text, const std::string& fallback, std::size_t maxBytes) {
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == ',' || c == '['; }),
        text.end());
    // The cut comes after the removal: "a,[bc" with maxBytes 2 gives "ab", while ",[" gives the
    // fallback, which is returned unfiltered and uncut.
    return text.empty() ? fallback : text.substr(0, maxBytes);
}

}  // namespace server::game::data
