// The local player, one per world-engine init, filled from the user record.
// Holds the cooldown rule that gates every mode.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/vos/UserVO.h"
#include "platform/bind/Bindable.h"

namespace frame::vos {

class PlayerVO;
using PlayerPtr = std::shared_ptr<PlayerVO>;

class PlayerVO : public UserVO {
public:
    // Timer id -> server time in seconds at which that cooldown started.
    using CooldownMap = std::map<std::string, std::int64_t>;

    platform::bind::Bindable<std::int32_t> friendCounts{0};
    platform::bind::Bindable<std::string> sex;
    platform::bind::Bindable<std::int32_t> xpMultiplier{0};
    // -1 until the first user record, so that record is never a level-up.
    platform::bind::Bindable<std::int32_t> level{-1};
    platform::bind::Bindable<std::int32_t> cash{0};
    // nullopt until a user record gives it.
    platform::bind::Bindable<std::optional<CooldownMap>> cooldown;
    // Friend ids, comma-separated.
    platform::bind::Bindable<std::string> friends;
    platform::bind::Bindable<double> xp{0.0};
    platform::bind::Bindable<nlohmann::json> gifts{nlohmann::json::array()};
    platform::bind::Bindable<nlohmann::json> items{nlohmann::json::array()};

    // True when there is no cooldown map or no (or a zero) entry for timerId;
    // otherwise only when strictly more than cooldown seconds have passed
    // since the entry. now is the game server's clock, never the wall clock.
    bool gameEnabled(const std::string& timerId, std::int64_t now, std::int64_t cooldown) const;
    // Seconds still to wait: cooldown minus the time passed since the entry,
    // zero or negative once over; 0 when there is no map or no entry.
    std::int64_t timeToGo(const std::string& timerId, std::int64_t now,
                          std::int64_t cooldown) const;
};

}  // namespace frame::vos
