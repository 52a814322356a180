// One saloon (a city of the lobby) with its per-mode prices, rewards,
// cooldowns and bots, made by the configuration reply in server order. Every
// field announces a real change to its bindings.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "frame/vos/BotVO.h"
#include "platform/bind/Bindable.h"

namespace frame::vos {

class SaloonVO;
using SaloonPtr = std::shared_ptr<SaloonVO>;

class SaloonVO {
public:
    SaloonVO() = default;
    SaloonVO(const SaloonVO&) = delete;
    SaloonVO& operator=(const SaloonVO&) = delete;

    template <typename T>
    using Field = platform::bind::Bindable<T>;

    // "s1" to "s5".
    Field<std::string> id;
    Field<std::int32_t> minPlayerLevel{0};
    // Never set back to false once unlocked.
    Field<bool> opened{false};

    Field<std::int32_t> versusXP{0};
    Field<std::int32_t> versusCoinsReward{0};
    Field<std::int32_t> versusCashReward{0};
    Field<std::int32_t> versusCooldown{0};
    Field<std::string> versusTimerId;
    Field<std::int32_t> versusCoinsCost{0};
    // The coin stake of a head-to-head game.
    Field<std::int32_t> versusNoCooldownCoinsCost{0};
    Field<std::int32_t> versusCashCost{0};

    Field<std::int32_t> tournament4XP{0};
    Field<std::int32_t> tournament4CoinsReward{0};
    Field<std::int32_t> tournament4CashReward{0};
    // The tournament cooldown tests use these two for both sizes.
    Field<std::int32_t> tournament4Cooldown{0};
    Field<std::string> tournament4TimerId;
    Field<std::int32_t> tournament4CoinsCost{0};
    Field<std::int32_t> tournament4CashCost{0};

    Field<std::int32_t> tournament8XP{0};
    Field<std::int32_t> tournament8CoinsReward{0};
    Field<std::int32_t> tournament8CashReward{0};
    Field<std::int32_t> tournament8Cooldown{0};
    Field<std::string> tournament8TimerId;
    Field<std::int32_t> tournament8CoinsCost{0};
    Field<std::int32_t> tournament8CashCost{0};

    Field<std::int32_t> bonusXP{0};
    Field<std::int32_t> bonusGameCoinsReward{0};
    Field<std::int32_t> bonusGameCashReward{0};
    Field<std::int32_t> bonusCooldown{0};
    Field<std::string> bonusTimerId;
    Field<double> bonusPointsToCoins{std::numeric_limits<double>::quiet_NaN()};

    // The saloon's own bot as configured.
    Field<BotPtr> defaultBot;
    // The bot of the next game: defaultBot again whenever the saloon becomes
    // current; a tournament may point it at another saloon's bot.
    Field<BotPtr> currentBot;
};

}  // namespace frame::vos
