/*
 * Works out where the player stands among the users loaded for a board, with a copy standing in
 * for the player. validateUsers filters the neighbours, sortPlayers re-splits them around the copy
 * and writes ranks into the users, and window orders by those ranks, so they must be set before it
 * runs. rerankCache applies the same ordering to cached JSON boards. Users are shared pointers, so
 * a rank written here is seen by every holder of that user.
 */
#include "screens/shop/boards/BoardRanking.h"

#include <algorithm>
#include <cmath>

#include "screens/shop/boards/BoardRecords.h"

namespace screens::shop::boards {

namespace {

using frame::vos::PlayerVO;
using frame::vos::UserPtr;
using frame::vos::UserVO;
using nlohmann::json;

// Highest first; a stable sort keeps the order given among equals, so the
// copy, put first, stands before the users it ties with.
std::vector<UserPtr> byValue(std::vector<UserPtr> users, const std::string& metric) {
    std::stable_sort(users.begin(), users.end(), [&](const UserPtr& a, const UserPtr& b) {
        return BoardRanking::valueOf(*a, metric) > BoardRanking::valueOf(*b, metric);
    });
    return users;
}

}  // namespace

double BoardRanking::valueOf(const UserVO& user, const std::string& metric) {
    double value = metric == "coins" ? static_cast<double>(user.coins.get()) : user.wins.get();
    // Turning NaN into 0 also keeps the comparison in byValue consistent, which std::stable_sort
    // requires.
    return std::isfinite(value) ? value : 0;
}

UserPtr BoardRanking::clonePlayer(const PlayerVO& player, bool daily, int userRank) {
    auto copy = std::make_shared<UserVO>();
    copy->userId = player.userId.get();
    copy->username = player.username.get();
    copy->photo = player.photo.get();
    copy->language = player.language.get();
    copy->coins = daily ? player.dailyCoins.get() : player.coins.get();
    copy->wins = daily ? static_cast<double>(player.dailyWins.get()) : player.wins.get();
    copy->leaderboardRank = userRank;
    copy->isPlayer = true;
    return copy;
}

void BoardRanking::validateUsers(BoardState& state, const std::set<std::string>& excluded) {
    auto drop = [&](std::vector<UserPtr>& users) {
        users.erase(std::remove_if(users.begin(), users.end(),
                                   [&](const UserPtr& user) {
                                       return excluded.count(user->userId.get()) > 0;
                                   }),
                    users.end());
    };
    drop(state.higher);
    drop(state.lower);
}

void BoardRanking::sortPlayers(BoardState& state, const UserPtr& copy, const std::string& metric) {
    std::vector<UserPtr> all{copy};
    all.insert(all.end(), state.higher.begin(), state.higher.end());
    all.insert(all.end(), state.lower.begin(), state.lower.end());
    all = byValue(std::move(all), metric);
    // Finds the copy by pointer, not by id. With the copy at 50 and neighbours at 70, 50 and 30,
    // the order is 70, copy, 50, 30, so only 70 goes to higher.
    auto at = std::find(all.begin(), all.end(), copy);
    state.higher.assign(all.begin(), at);
    state.lower.assign(at + 1, all.end());

    const int topLength = static_cast<int>(state.top.size());
    bool playerInTop = false;
    for (int k = 1; k <= topLength; ++k) {
        state.top[static_cast<std::size_t>(k - 1)]->leaderboardRank = k;
        if (state.top[static_cast<std::size_t>(k - 1)]->userId.get() == copy->userId.get()) {
            state.userRank = k;
            playerInTop = true;
        }
    }
    // A player who is not in the top list cannot hold one of its ranks: with 10 in the list, a
    // rank of 7 becomes 11.
    if (state.userRank <= topLength && !playerInTop) {
        state.userRank = topLength + 1;
    }
    int j = 1;
    // Walks from the nearest user upwards. With 3 in the top list and userRank 5, the nearest gets
    // 4; the next would get 3, a rank the top list holds, so it gets 1000002 and sorts behind the
    // real ranks in window.
    for (auto user = state.higher.rbegin(); user != state.higher.rend(); ++user, ++j) {
        const int rank = state.userRank - j;
        (*user)->leaderboardRank = rank <= topLength ? DISPLACED + j : rank;
    }
    j = 1;
    for (auto& user : state.lower) {
        const int rank = state.userRank + j;
        user->leaderboardRank = rank <= topLength ? DISPLACED + j : rank;
        ++j;
    }
    copy->leaderboardRank = state.userRank;
}

std::optional<RankWindow> BoardRanking::window(const BoardState& state, const UserPtr& copy,
                                               bool daily, bool noUserData) {
    const std::string playerId = copy->userId.get();
    std::vector<UserPtr> pool;
    std::set<std::string> seen;
    for (const auto& user : state.top) {
        pool.push_back(user);
        seen.insert(user->userId.get());
    }
    for (const auto* side : {&state.higher, &state.lower}) {
        for (const auto& user : *side) {
            // The top list went in first, so for an id found in both places the top list's user,
            // with its real rank, is kept.
            if (seen.insert(user->userId.get()).second) {
                pool.push_back(user);
            }
        }
    }
    const auto before = pool.size();
    // The player may be in the pool as another object; that one is taken out so that the copy
    // pushed below stands there alone.
    pool.erase(std::remove_if(pool.begin(), pool.end(),
                              [&](const UserPtr& user) { return user->userId.get() == playerId; }),
               pool.end());
    const bool wasInPool = pool.size() != before;
    const int topLength = static_cast<int>(state.top.size());
    // No window without daily data or a top list, nor when the rank claims a top place that no
    // pool entry backs up.
    if ((daily && noUserData) || state.top.empty() || (!wasInPool && state.userRank <= topLength)) {
        return std::nullopt;
    }
    copy->leaderboardRank = state.userRank;
    pool.push_back(copy);
    std::stable_sort(pool.begin(), pool.end(), [](const UserPtr& a, const UserPtr& b) {
        return a->leaderboardRank.get() < b->leaderboardRank.get();
    });
    const int p = static_cast<int>(std::find(pool.begin(), pool.end(), copy) - pool.begin());
    const int last = static_cast<int>(pool.size()) - 1;
    int start = p - 2;
    if (state.userRank == 2) {
        start = p - 1;
    } else if (state.userRank == 1) {
        start = p;
    }
    int end = start + WINDOW - 1;
    // Near the end the window slides up to stay five long: with 10 in the pool and p 9, start 7
    // and end 11 become 5 and 9.
    if (end > last && static_cast<int>(pool.size()) > WINDOW) {
        start -= end - last;
        end = last;
    }
    if (start < 0) {
        start = 0;
        end = WINDOW - 1;
    }
    end = std::min(end, last);
    RankWindow shown;
    shown.users.assign(pool.begin() + start, pool.begin() + end + 1);
    // Counted back from the player: rank 10 at p 9 with start 5 gives 6.
    shown.firstRank = state.userRank - (p - start);
    return shown;
}

void BoardRanking::rerankCache(std::map<std::string, json>& cache, const PlayerVO& player,
                               const std::string& graphBase) {
    for (auto entry = cache.begin(); entry != cache.end();) {
        json& board = entry->second;
        // History boards and entries without a top list are left as they are.
        if (!board.is_object() || !board.contains("topPlayers") ||
            board.value("period", "") == "history") {
            ++entry;
            continue;
        }
        const std::string metric = board.value("metric", "wins");
        const int rank = board.value("userRank", 0);
        auto copy = clonePlayer(player, board.value("period", "") == "daily", rank);
        std::vector<UserPtr> all{copy};
        for (const char* side : {"higherPlayers", "lowerPlayers"}) {
            auto users = BoardRecords::usersOf(board.value(side, json::array()), graphBase);
            all.insert(all.end(), users.begin(), users.end());
        }
        all = byValue(std::move(all), metric);
        auto at = std::find(all.begin(), all.end(), copy);
        if (at == all.begin()) {
            // Nobody left above the player: the board must be loaded again,
            // and the pass ends here.
            cache.erase(entry);
            return;
        }
        // The new rank follows from the neighbour now just above: if that one is 14th, the player
        // becomes 15th.
        const int newRank = (*(at - 1))->leaderboardRank.get() + 1;
        board["userRank"] = newRank;
        const auto topLength = static_cast<int>(board["topPlayers"].size());
        const bool noUserData = board.contains("user_data") && board["user_data"] == false;
        // With 10 in the top list, a new rank of 12 or better erases the board and 13 keeps it,
        // unless it has no user data. erase returns the next entry, so the loop carries on from
        // there.
        if (newRank <= topLength + 2 || noUserData) {
            entry = cache.erase(entry);
        } else {
            ++entry;
        }
    }
}

}  // namespace screens::shop::boards
