// The sender of the player's coin and win changes to the leaderboard relay:
// a daily and an all-time record with the deltas since the baseline.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace frame::models {
class GameModel;
}

namespace services::stats {

class LeaderboardCalls {
public:
    // Not owned; set by the first world-engine init.
    static frame::models::GameModel* gameModel;

    // Takes the baseline from the player record; without one it stays.
    static void init();
    // Sends both records when coins or wins changed since the baseline. A
    // baseline that was never taken, or a count that is not a number, sends
    // nothing: the deltas would be meaningless.
    static void recordCall();

    static std::optional<double> totalWins();
    static std::optional<double> totalCoins();
    static void resetState();
};

}  // namespace services::stats
