// The ranking rules of the leaderboard: the player's copy, the split of the
// neighbours around it, the window of five ranks, the filtering of the
// neighbours and the re-ranking of cached boards after the player's totals
// moved. Pure rules over users, for the Leaderboard panel and its tests.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/vos/PlayerVO.h"
#include "frame/vos/UserVO.h"

namespace screens::shop::boards {

struct BoardState {
    std::vector<frame::vos::UserPtr> top;
    // Above the player, highest first (the nearest is the last).
    std::vector<frame::vos::UserPtr> higher;
    // Below the player, the nearest first.
    std::vector<frame::vos::UserPtr> lower;
    int userRank = 0;
};

struct RankWindow {
    std::vector<frame::vos::UserPtr> users;
    int firstRank = 1;
};

class BoardRanking {
public:
    static constexpr int DISPLACED = 1'000'000;
    static constexpr int WINDOW = 5;

    // A user's value of the metric ("wins" or "coins"); not a number counts as 0.
    static double valueOf(const frame::vos::UserVO& user, const std::string& metric);
    // The player's copy for a board: on the daily board its values are the daily ones.
    static frame::vos::UserPtr clonePlayer(const frame::vos::PlayerVO& player, bool daily,
                                           int userRank);
    // Drops the neighbours whose id is excluded (friends, the top list's users, the player).
    static void validateUsers(BoardState& state, const std::set<std::string>& excluded);
    // Re-splits the neighbours around the copy and numbers the top list and the neighbours.
    static void sortPlayers(BoardState& state, const frame::vos::UserPtr& copy,
                            const std::string& metric);
    // The window of five ranks around the copy, or nothing when the note for a
    // player without a rank stands in its place.
    static std::optional<RankWindow> window(const BoardState& state,
                                            const frame::vos::UserPtr& copy, bool daily,
                                            bool noUserData);
    // Re-ranks the cached daily and all-time boards for the player's current
    // totals, deleting those that must be loaded again.
    static void rerankCache(std::map<std::string, nlohmann::json>& cache,
                            const frame::vos::PlayerVO& player, const std::string& graphBase);
};

}  // namespace screens::shop::boards
