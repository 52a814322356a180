// The boards of the leaderboard service, in tables of their own in the local
// servers' shared SQLite player store: every player's all-time wins and coins
// and, per day (UTC), what each player won that day. The game server's saves
// feed it (record), the HTTP service reads it (board, hallOfFame). A player
// takes part in a board once they have won a game on it. A board ranks by its
// metric, highest first, and the asking player stands first among equals; the
// rank comes from the rank counts (RankCounts), kept in step by every record,
// so it costs the same on a board of any size. Every statement has fixed text
// with bound parameters; the store's lock is held for each call.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server::game {
class PlayerStore;
}

namespace server::leaderboard {

struct BoardUser {
    std::string userId;
    std::string userName;
    // Two lower-case letters.
    std::string country;
    std::int64_t wins = 0;
    std::int64_t coins = 0;
};

enum class Metric { Wins, Coins };
enum class Period { Daily, Global };

struct BoardQuery {
    Metric metric = Metric::Wins;
    Period period = Period::Daily;
    // Only players of this country when set.
    std::optional<std::string> country;
    // The asking player, when known: their own row then places them.
    std::optional<std::string> userId;
    // The player's value as the client has it; places a player the board does not know.
    std::int64_t value = 0;
    // Days since the epoch (UTC).
    std::int64_t day = 0;
};

struct Board {
    std::vector<BoardUser> top;
    // Ranked just above the player, nearest first.
    std::vector<BoardUser> above;
    // Ranked just below the player, nearest first.
    std::vector<BoardUser> below;
    std::int64_t rank = 0;
    // The player's own row on this board.
    std::optional<BoardUser> self;
};

struct HallOfFame {
    std::optional<BoardUser> lastWinWins;
    std::optional<BoardUser> lastWinCoins;
    // One winner per past day, the most recent first.
    std::vector<BoardUser> historyWins;
    std::vector<BoardUser> historyCoins;
};

class LeaderboardStore {
public:
    static constexpr int TOP_LENGTH = 50;
    // Neighbours sent on each side; the client drops friends and top-list users from them.
    static constexpr int NEIGHBOURS = 6;
    static constexpr int HISTORY_DAYS = 30;

    // The store over the player store, creating its tables; nullptr (logged) on failure.
    static std::unique_ptr<LeaderboardStore> attach(game::PlayerStore& players);
    // Its tables and indexes, the rank counts' among them, which the player store
    // may create when it opens.
    static std::vector<std::string> schema();

    static std::int64_t dayOf(std::int64_t epochSeconds);
    // The country of a language text such as "en_US" ("us" when it has none).
    static std::string countryOf(const std::string& language);

    // Takes a player's new totals: the change since the last record counts for
    // the day. A player seen for the first time brings their wins into the day.
    bool record(const std::string& userId, const std::string& userName, const std::string& language,
                std::int64_t wins, std::int64_t coins, std::int64_t nowSeconds);

    std::optional<Board> board(const BoardQuery& query) const;
    std::optional<HallOfFame> hallOfFame(std::int64_t today) const;

private:
    explicit LeaderboardStore(game::PlayerStore& players) : players_(players) {}
    game::PlayerStore& players_;
};

}  // namespace server::leaderboard
