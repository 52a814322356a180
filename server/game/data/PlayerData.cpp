#include "server/game/data/PlayerData.h"

namespace server::game::data {

nlohmann::json PlayerData::toRecord() const {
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

}  // namespace server::game::data
