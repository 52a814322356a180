// How many players of a board stand above a value, without walking the board:
// the table lb_counts holds, per board, the number of players in every bucket
// of a tree of 8-bit digits over the value (level 0 counts each value, level
// L each run of 256^L values). A rank is then a sum over at most 255 sibling
// buckets per level, whatever the board's size. LeaderboardStore keeps the
// counts in step with its tables, in the same transaction as each record.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

struct sqlite3;

namespace server::leaderboard {

enum class Metric;

class RankCounts {
public:
    // The board id of the all-time boards; a daily board's id is its day.
    static constexpr std::int64_t ALL_TIME = -1;
    // The world boards' country.
    static constexpr const char* WORLD = "";
    static constexpr int LEVELS = 6;
    static constexpr int DIGIT_BITS = 8;

    static const char* const SCHEMA;

    // Fills an empty lb_counts from the boards' tables (a store made before
    // the counts existed); does nothing when counts are there. Logged on failure.
    static bool buildIfEmpty(sqlite3* database);

    // The players of a board whose metric is greater than value.
    static std::optional<std::int64_t> countAbove(sqlite3* database, std::int64_t board,
                                                  const std::string& country, Metric metric,
                                                  std::int64_t value);

    // A player leaving and joining boards within one record: the changes
    // net out, so a bucket both left and joined is not written.
    class Changes {
    public:
        // The player's row on a board (its world board and its country's) goes or comes.
        void leave(std::int64_t board, const std::string& country, std::int64_t wins,
                   std::int64_t coins);
        void join(std::int64_t board, const std::string& country, std::int64_t wins,
                  std::int64_t coins);
        bool apply(sqlite3* database) const;

    private:
        using Key = std::tuple<std::int64_t, std::string, int, int, std::int64_t>;
        void add(std::int64_t board, const std::string& country, std::int64_t wins,
                 std::int64_t coins, std::int64_t delta);
        std::map<Key, std::int64_t> deltas_;
    };
};

}  // namespace server::leaderboard
