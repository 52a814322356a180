// The game server's answers to the configuration and player-data requests,
// as functions of the request's parameters and the player's data, which they
// change in place. An error answer leaves the player's data as it was.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "server/game/GameServer.h"
#include "server/game/data/PlayerData.h"
#include "server/game/data/Tuning.h"

namespace server::game::data {

class DataHandlers {
public:
    DataHandlers() = delete;

    static constexpr const char* NOT_ENOUGH_TICKETS = "Not enough tickets.";
    static constexpr const char* NOT_ENOUGH_COINS = "Not enough coins.";

    static Reply getConfig(std::string_view xml);
    static Reply getUserDBInfo(PlayerData& player, const Tuning& tuning);
    // {saloonId}: a saloon of the configuration that is open to the player.
    static Reply joinSaloon(const nlohmann::json& params, PlayerData& player, const Tuning& tuning);
    // Grants the award of every level reached since the last grant.
    static Reply levelUp(PlayerData& player, const Tuning& tuning);
    // {gameType "pvp" or "tournament", quantity}: charges the joined saloon's
    // ticket price of that mode and clears its cooldown.
    static Reply resetCooldown(const nlohmann::json& params, PlayerData& player,
                               const Tuning& tuning);
    // Charges the undo price in coins.
    static Reply purchaseUndo(PlayerData& player, const Tuning& tuning);
    // Charges the joker price in tickets; {} or {time: true}.
    static Reply purchaseJoker(const nlohmann::json& params, PlayerData& player,
                               const Tuning& tuning);

    // The level of the player's experience and the saloons it opens; the
    // first saloon is always open.
    static void refresh(PlayerData& player, const Tuning& tuning);

    static Reply error(const std::string& reason);
    static Reply record(const PlayerData& player);
};

}  // namespace server::game::data
