// What the game server itself needs of its configuration document: the
// saloons' unlock levels, the ticket prices and timer ids of the cooldown
// skips and the tournament prizes, the level table, the joker and undo prices
// and the level-up awards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server::game::data {

struct SaloonTuning {
    std::string id;
    std::int32_t minPlayerLevel = 0;
    std::int32_t versusCashCost = 0;
    std::string versusTimerId;
    std::int32_t tournament4CashCost = 0;
    std::string tournament4TimerId;
    // What winning a tournament of 4 or of 8 a side pays.
    struct Prize {
        std::int32_t coins = 0;
        std::int32_t cash = 0;
        double xp = 0;
    };
    Prize tournament4Prize;
    Prize tournament8Prize;
};

struct Tuning {
    std::vector<SaloonTuning> saloons;
    // The experience at which each level starts, level 1 first.
    std::vector<double> playerLevels;
    std::int32_t magicJokerPrice = 0;
    std::int32_t undoPrice = 0;
    std::int32_t levelUpCash = 0;
    std::int32_t levelUpCoins = 0;
    // The store's packages in configuration order: coins package i is
    // "1005" - i, tickets package i is "2005" - i.
    std::vector<std::int32_t> coinsPackages;
    std::vector<std::int32_t> cashPackages;

    // The tuning of a configuration document, or nullopt (logged) when it is no valid one.
    static std::optional<Tuning> parse(std::string_view xml);

    const SaloonTuning* saloon(const std::string& id) const;
    // The level of this much experience: the number of level starts it has reached, at least 1.
    std::int32_t levelFor(double xp) const;
};

}  // namespace server::game::data
