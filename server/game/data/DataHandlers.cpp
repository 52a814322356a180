/*
 * Answers configuration and player-data requests by checking the parameters, changing the
 * PlayerData passed in and returning a Reply. No state is held between calls and nothing is stored
 * here; the caller decides what to save. Handlers that depend on the level or the open saloons
 * call refresh() first, and those that charge compare the balance with the price before they
 * subtract.
 */
#include "server/game/data/DataHandlers.h"

#include <algorithm>
#include <string>

namespace server::game::data {
namespace {

constexpr std::int64_t MAX_QUANTITY = 64;

// Null when the key is missing, params is no object or the value is no string. The pointer leads
// into params, so it is valid only while that lives unchanged.
const std::string* textParam(const nlohmann::json& params, const char* key) {
    auto found = params.find(key);
    return found != params.end() && found->is_string() ? found->get_ptr<const std::string*>()
                                                       : nullptr;
}

bool open(const PlayerData& player, const std::string& id) {
    return std::find(player.saloons.begin(), player.saloons.end(), id) != player.saloons.end();
}

}  // namespace

Reply DataHandlers::error(const std::string& reason) {
    return Reply{"error", reason, reason};
}

Reply DataHandlers::record(const PlayerData& player) {
    return Reply{"ok", player.toRecord(), std::nullopt};
}

Reply DataHandlers::getConfig(std::string_view xml) {
    return Reply{"ok", std::string(xml), std::nullopt};
}

// The level follows experience upward only: at level 5, experience worth level 4 leaves it at 5.
// It is set before the loop because the saloons are judged by it. The open() check keeps an id
// from being added twice, and a saloon once open is not removed here.
void DataHandlers::refresh(PlayerData& player, const Tuning& tuning) {
    player.level = std::max(player.level, tuning.levelFor(player.xp));
    for (std::size_t i = 0; i < tuning.saloons.size(); ++i) {
        const SaloonTuning& saloon = tuning.saloons[i];
        if ((i == 0 || saloon.minPlayerLevel <= player.level) && !open(player, saloon.id)) {
            player.saloons.push_back(saloon.id);
        }
    }
}

Reply DataHandlers::getUserDBInfo(PlayerData& player, const Tuning& tuning) {
    refresh(player, tuning);
    return record(player);
}

Reply DataHandlers::joinSaloon(const nlohmann::json& params, PlayerData& player,
                               const Tuning& tuning) {
    const std::string* id = textParam(params, "saloonId");
    if (id == nullptr || tuning.saloon(*id) == nullptr) {
        return error("No such saloon.");
    }
    // Brings the list up to date first, so a saloon whose level has just been reached can be
    // joined at once.
    refresh(player, tuning);
    if (!open(player, *id)) {
        return error("This saloon is not open to you yet.");
    }
    player.currentSaloon = *id;
    return Reply{"ok", *id, std::nullopt};
}

Reply DataHandlers::levelUp(PlayerData& player, const Tuning& tuning) {
    refresh(player, tuning);
    // Level 7 with awardedLevel 4 pays three awards; moving awardedLevel to 7 makes a repeated
    // request pay nothing.
    if (player.level > player.awardedLevel) {
        const std::int64_t levels = player.level - player.awardedLevel;
        // levels is 64-bit, so the product and the sum are too, and the cap at INT32_MAX comes
        // before the narrowing cast.
        player.cash = static_cast<std::int32_t>(
            std::min<std::int64_t>(INT32_MAX, player.cash + levels * tuning.levelUpCash));
        player.coins = static_cast<std::int32_t>(
            std::min<std::int64_t>(INT32_MAX, player.coins + levels * tuning.levelUpCoins));
        player.awardedLevel = player.level;
    }
    return record(player);
}

Reply DataHandlers::resetCooldown(const nlohmann::json& params, PlayerData& player,
                                  const Tuning& tuning) {
    const std::string* gameType = textParam(params, "gameType");
    if (gameType == nullptr || (*gameType != "pvp" && *gameType != "tournament")) {
        return error("Unknown game type.");
    }
    // quantity may be left out; when given it must be an integer from 0 to 64. The type is tested
    // first because get() throws on a value such as text.
    if (auto quantity = params.find("quantity"); quantity != params.end()) {
        if (!quantity->is_number_integer() || quantity->get<std::int64_t>() < 0 ||
            quantity->get<std::int64_t>() > MAX_QUANTITY) {
            return error("Bad quantity.");
        }
    }
    const SaloonTuning* saloon = tuning.saloon(player.currentSaloon);
    if (saloon == nullptr) {
        return error("No saloon joined.");
    }
    const bool pvp = *gameType == "pvp";
    const std::int32_t price = pvp ? saloon->versusCashCost : saloon->tournament4CashCost;
    if (player.cash < price) {
        return error(NOT_ENOUGH_TICKETS);
    }
    player.cash -= price;
    // With the entry gone, the next toRecord() lists no start for this timer.
    player.cooldown.erase(pvp ? saloon->versusTimerId : saloon->tournament4TimerId);
    return record(player);
}

Reply DataHandlers::purchaseUndo(PlayerData& player, const Tuning& tuning) {
    if (player.coins < tuning.undoPrice) {
        return error(NOT_ENOUGH_COINS);
    }
    player.coins -= tuning.undoPrice;
    return record(player);
}

Reply DataHandlers::purchaseJoker(const nlohmann::json& params, PlayerData& player,
                                  const Tuning& tuning) {
    if (auto time = params.find("time"); time != params.end() && !time->is_boolean()) {
        return error("Bad joker request.");
    }
    if (player.cash < tuning.magicJokerPrice) {
        return error(NOT_ENOUGH_TICKETS);
    }
    player.cash -= tuning.magicJokerPrice;
    return record(player);
}

}  // namespace server::game::data
