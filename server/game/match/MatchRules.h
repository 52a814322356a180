// What matching and results need of the configuration document, per saloon:
// the head-to-head stake, rewards and timer, and the bonus game's rewards
// and timer.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server::game::match {

struct SaloonRules {
    std::int32_t stake = 0;
    std::int32_t versusCoinsReward = 0;
    std::int32_t versusCashReward = 0;
    double versusXP = 0;
    std::string versusTimerId;
    std::int32_t bonusCoinsReward = 0;
    // Coins per point of the bonus game's score, paid on top of its reward.
    double bonusPointsToCoins = 0;
    std::int32_t bonusCashReward = 0;
    double bonusXP = 0;
    std::string bonusTimerId;
};

struct MatchRules {
    std::map<std::string, SaloonRules> saloons;

    // nullopt (logged) when the document is no valid configuration.
    static std::optional<MatchRules> parse(std::string_view xml);
    const SaloonRules* saloon(const std::string& id) const;
};

}  // namespace server::game::match
