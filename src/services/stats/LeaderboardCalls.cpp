/*
 * Reports how far the player's wins and coins have moved since the last report and adds the same
 * differences to the daily totals. The baseline has to be taken by init first; recordCall
 * subtracts it, moves it up to the current values and hands a daily and a global record to
 * RelayPost as one batch. The baseline is shared by the whole process and lasts until resetState.
 */
#include "services/stats/LeaderboardCalls.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "frame/models/GameModel.h"
#include "frame/vos/LaunchParams.h"
#include "frame/vos/PlayerVO.h"
#include "platform/debug/Log.h"
#include "services/stats/RelayPost.h"
#include "services/stats/StatCalls.h"
#include "services/web/CallsMap.h"

namespace services::stats {

frame::models::GameModel* LeaderboardCalls::gameModel = nullptr;

namespace {

// Empty means not taken yet, which is not the same as 0: against 0 the player's whole balance
// would count as a change.
struct Baseline {
    std::optional<double> wins;
    std::optional<double> coins;
};

Baseline& baseline() {
    static Baseline instance;
    return instance;
}

// Whole counts go out as JSON integers.
nlohmann::json count(double value) {
    // Below this bound a double holds whole numbers exactly, so the conversion loses nothing: 12.0
    // goes out as 12. A fraction such as 2.5, or a larger value, stays a double.
    if (std::nearbyint(value) == value && std::fabs(value) < 9.0e15) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

}  // namespace

std::optional<double> LeaderboardCalls::totalWins() {
    return baseline().wins;
}
std::optional<double> LeaderboardCalls::totalCoins() {
    return baseline().coins;
}

void LeaderboardCalls::resetState() {
    baseline() = Baseline();
    gameModel = nullptr;
}

void LeaderboardCalls::init() {
    if (gameModel == nullptr || !gameModel->player.get()) {
        return;
    }
    const auto& player = *gameModel->player.get();
    baseline().wins = player.wins.get();
    baseline().coins = player.coins.get();
}

void LeaderboardCalls::recordCall() {
    if (gameModel == nullptr || !gameModel->player.get()) {
        return;
    }
    auto& player = *gameModel->player.get();
    auto& base = baseline();
    const double wins = player.wins.get();
    const double coins = player.coins.get();
    if (!base.wins || !base.coins || !std::isfinite(*base.wins) || !std::isfinite(*base.coins) ||
        !std::isfinite(wins)) {
        platform::debug::Log::info("stats", "leaderboard record skipped: no baseline yet");
        return;
    }
    const double coinsDelta = coins - *base.coins;
    const double winsDelta = wins - *base.wins;
    // The casts drop any fraction. A loss is a negative difference, so going from 500 to 450 coins
    // lowers dailyCoins by 50.
    player.dailyWins = player.dailyWins.get() + static_cast<std::int32_t>(winsDelta);
    player.dailyCoins = player.dailyCoins.get() + static_cast<std::int32_t>(coinsDelta);
    if (coinsDelta == 0 && winsDelta == 0) {
        return;
    }
    const std::string userId =
        gameModel->launchParams.get() ? gameModel->launchParams.get()->fbid : "";
    std::string language = player.language.get();
    auto underscore = language.find('_');
    // The part after the underscore is the country, so "pt_BR" gives "br" and "pt" gives an empty
    // text.
    std::string country = underscore == std::string::npos ? "" : language.substr(underscore + 1);
    std::transform(country.begin(), country.end(), country.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });

    // With a baseline of 10 wins and 500 coins and a player now at 11 and 650, wins is 1,
    // total_wins 11, coins 150 and coins_balance 650.
    nlohmann::json record = {{"userId", userId},
                             {"userName", player.username.get()},
                             {"photo", player.photo.get()},
                             {"wins", count(winsDelta)},
                             {"total_wins", count(wins)},
                             {"coins", count(coinsDelta)},
                             {"coins_balance", count(coins)},
                             {"country", country}};
    nlohmann::json daily = record;
    daily["type"] = "daily_top_vm";
    nlohmann::json global = std::move(record);
    global["type"] = "global_top_vm";
    // Moved before the event is raised, so a recordCall made while it is being handled finds no
    // change and does not send the same difference twice.
    base.wins = wins;
    base.coins = coins;
    RelayPost::send(*gameModel, web::CallsMap::AWS_LB_RELAY_ENDPOINT, userId,
                    StatCalls::accountToken(),
                    nlohmann::json::array({std::move(daily), std::move(global)}));
}

}  // namespace services::stats
