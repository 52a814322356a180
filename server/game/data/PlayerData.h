// One player's record as the game server keeps it: balances, experience and
// level, open saloons, cooldown starts, the saloon joined last and the level
// whose award has been granted. toRecord() gives the user record the client
// applies, with its lists and maps as JSON texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace server::game::data {

struct PlayerData {
    std::string userId;
    std::string userName;
    std::int32_t cash = 0;
    std::int32_t coins = 0;
    double xp = 0;
    std::int32_t level = 1;
    std::int32_t score = 0;
    double wins = 0;
    std::int32_t friendCounts = 0;
    std::int32_t xpMultiplier = 1;
    std::string sex;
    std::string language;
    std::string friends;
    std::vector<std::string> saloons;
    // Cooldown timer id -> server time in seconds of that mode's last start.
    std::map<std::string, std::int64_t> cooldown;
    std::string currentSaloon;
    // The highest level whose level-up award was granted.
    std::int32_t awardedLevel = 1;

    nlohmann::json toRecord() const;
};

// A text as one item of a match record, whose items are separated by commas
// and whose saloon list opens with a bracket: the text without those, cut to
// maxBytes, or the fallback when nothing is left.
std::string matchRecordItem(std::string text, const std::string& fallback, std::size_t maxBytes);

}  // namespace server::game::data
