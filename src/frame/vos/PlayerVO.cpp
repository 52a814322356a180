/*
 * Answers whether a cooldown is over and how long it still runs, from the start times in the
 * player's cooldown map.
 */
#include "frame/vos/PlayerVO.h"

namespace frame::vos {

bool PlayerVO::gameEnabled(const std::string& timerId, std::int64_t now,
                           std::int64_t cooldownSeconds) const {
    const auto& map = cooldown.get();
    if (!map) {
        return true;
    }
    auto found = map->find(timerId);
    if (found == map->end() || found->second == 0) {
        return true;
    }
    // With a start of 1000 and a cooldown of 60, 1060 is still blocked and 1061 is allowed.
    return now - found->second > cooldownSeconds;
}

std::int64_t PlayerVO::timeToGo(const std::string& timerId, std::int64_t now,
                                std::int64_t cooldownSeconds) const {
    const auto& map = cooldown.get();
    if (!map) {
        return 0;
    }
    auto found = map->find(timerId);
    if (found == map->end()) {
        return 0;
    }
    return cooldownSeconds - (now - found->second);
}

}  // namespace frame::vos
