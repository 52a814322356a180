/*
 * Keeps, for each board, country scope and metric, how many players fall in each bucket of a
 * six-level digit tree, so that a rank is a few short range sums instead of a walk over the board.
 * Reads go through countAbove; writes are gathered in a Changes object by leave and join and reach
 * lb_counts when apply runs. buildIfEmpty fills the table once from the boards' own tables. All
 * three derive buckets by the same clamp, bias and shift, and must stay in agreement, or counts
 * would be added to one bucket and looked for in another.
 */
#include "server/leaderboard/RankCounts.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/debug/Log.h"
#include "platform/store/SqliteStatement.h"
#include "server/leaderboard/LeaderboardStore.h"
#include "server/leaderboard/Savepoint.h"

namespace server::leaderboard {

namespace {

using platform::debug::Log;
using platform::store::SqliteStatement;

constexpr const char* MODULE = "leaderboard";
// Six levels of 8 bits give 48-bit keys. Buckets are stored on disk under this layout and rebuilt
// only when the table is empty, so changing it would leave existing rows unusable.
constexpr int KEY_BITS = RankCounts::LEVELS * RankCounts::DIGIT_BITS;
// Values are moved up by half the key range so that negative daily coins
// keep their order; values beyond the range share its end buckets.
constexpr std::int64_t BIAS = std::int64_t{1} << (KEY_BITS - 1);
constexpr std::int64_t DIGIT_MASK = (std::int64_t{1} << RankCounts::DIGIT_BITS) - 1;

// Clamping comes before the addition, so the sum cannot overflow and the key stays within 0 to
// 2^48 - 1. For example -5 becomes 2^47 - 5 and 0 becomes 2^47, which keeps their order.
std::int64_t keyOf(std::int64_t value) {
    return std::clamp<std::int64_t>(value, -BIAS, BIAS - 1) + BIAS;
}

// These ids are stored in lb_counts, so they must not change for existing tables.
int metricId(Metric metric) {
    return metric == Metric::Wins ? 0 : 1;
}

// Reads the connection's latest error, so call it before anything else uses the connection, a
// rollback included.
void logFailure(sqlite3* database, const char* what) {
    Log::error(MODULE, std::string(what) + ": " + sqlite3_errmsg(database));
}

// SQLite parameters are numbered from 1, hence the shift from the vector's index.
bool bindAll(SqliteStatement& statement, const std::vector<std::int64_t>& integers) {
    for (std::size_t i = 0; i < integers.size(); ++i) {
        if (!statement.bindInteger(static_cast<int>(i) + 1, integers[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The key order serves countAbove: with board, country, metric and level fixed, the wanted buckets
// are one contiguous range of the primary key.
const char* const RankCounts::SCHEMA =
    "CREATE TABLE IF NOT EXISTS lb_counts ("
    " board INTEGER NOT NULL, country TEXT NOT NULL, metric INTEGER NOT NULL,"
    " level INTEGER NOT NULL, bucket INTEGER NOT NULL, n INTEGER NOT NULL,"
    " PRIMARY KEY (board, country, metric, level, bucket)) WITHOUT ROWID";

bool RankCounts::buildIfEmpty(sqlite3* database) {
    {
        // Yields 1 when there is nothing to do: either counts exist, or no player has a win yet
        // and there is nothing to count.
        SqliteStatement any(database,
                            "SELECT EXISTS (SELECT 1 FROM lb_counts) OR NOT ("
                            " EXISTS (SELECT 1 FROM lb_players WHERE wins >= 1) OR"
                            " EXISTS (SELECT 1 FROM lb_daily WHERE wins >= 1))");
        if (!any.valid() || any.step() != SqliteStatement::Step::Row) {
            logFailure(database, "counts check failed");
            return false;
        }
        if (any.integer(0) != 0) {
            return true;
        }
    }
    // Any early return below rolls back the inserts already made. A half-built table would
    // otherwise look filled to the check above and never be completed.
    Savepoint unit(database, "lb_counts_build");
    if (!unit.open()) {
        logFailure(database, "counts build failed");
        return false;
    }
    // One grouped insert per table, scope, metric and level; the board and
    // country columns come from the table, the rest is bound.
    struct Source {
        const char* board;
        const char* country;
        const char* table;
        const char* groups;
    };
    // The literals -1 and '' must match ALL_TIME and WORLD. Daily rows are grouped by day, so one
    // statement builds the boards of every stored day.
    const Source sources[] = {
        {"-1", "''", "lb_players", "bucket"},
        {"-1", "country", "lb_players", "country, bucket"},
        {"day", "''", "lb_daily", "day, bucket"},
        {"day", "country", "lb_daily", "day, country, bucket"},
    };
    for (const Source& source : sources) {
        for (const char* column : {"wins", "coins"}) {
            for (int level = 0; level < LEVELS; ++level) {
                // The SQL repeats keyOf and the level's shift. Coins are counted under wins >= 1
                // too, since a player without a win is on neither board.
                const std::string sql =
                    std::string(
                        "INSERT INTO lb_counts (board, country, metric, level, bucket, n)"
                        " SELECT ") +
                    source.board + ", " + source.country + ", ?1, ?2, (MAX(?3, MIN(?4, " + column +
                    ")) + ?5) >> ?6 AS bucket, COUNT(*) FROM " + source.table +
                    " WHERE wins >= 1 GROUP BY " + source.groups;
                SqliteStatement insert(database, sql);
                const Metric metric = std::string(column) == "wins" ? Metric::Wins : Metric::Coins;
                if (!insert.valid() ||
                    !bindAll(insert, {metricId(metric), level, -BIAS, BIAS - 1, BIAS,
                                      std::int64_t{level} * DIGIT_BITS}) ||
                    !insert.run()) {
                    logFailure(database, "counts build failed");
                    return false;
                }
            }
        }
    }
    if (!unit.release()) {
        logFailure(database, "counts build not kept");
        return false;
    }
    Log::info(MODULE, "rank counts built from the boards");
    return true;
}

std::optional<std::int64_t> RankCounts::countAbove(sqlite3* database, std::int64_t board,
                                                   const std::string& country, Metric metric,
                                                   std::int64_t value) {
    // A key above the value differs from it first at one digit, where it is
    // greater: it is counted once, in that level's bucket among the value's
    // siblings (the buckets after the value's own, up to the end of their parent).
    std::string sql = "SELECT 0";
    // Each level takes three parameters after the three shared ones: level 0 uses 4 to 6, level 5
    // uses 19 to 21. COALESCE matters because the sum of an empty range is NULL, which would make
    // the whole total NULL.
    for (int level = 0; level < LEVELS; ++level) {
        const std::string first = std::to_string(4 + 3 * level);
        sql +=
            " + (SELECT COALESCE(SUM(n), 0) FROM lb_counts WHERE board = ?1 AND country = ?2"
            " AND metric = ?3 AND level = ?" +
            first + " AND bucket > ?" + std::to_string(5 + 3 * level) + " AND bucket <= ?" +
            std::to_string(6 + 3 * level) + ")";
    }
    SqliteStatement statement(database, sql);
    if (!statement.valid() || !statement.bindInteger(1, board) || !statement.bind(2, country) ||
        !statement.bindInteger(3, metricId(metric))) {
        logFailure(database, "rank failed");
        return std::nullopt;
    }
    const std::int64_t key = keyOf(value);
    for (int level = 0; level < LEVELS; ++level) {
        // With value 300, leaving the bias aside, level 0 sums buckets 301 to 511, level 1 sums 2
        // to 255 (values 512 to 65535), and higher levels take the rest. Setting the low 8 bits
        // gives the last sibling under the same parent.
        const std::int64_t bucket = key >> (level * DIGIT_BITS);
        if (!statement.bindInteger(4 + 3 * level, level) ||
            !statement.bindInteger(5 + 3 * level, bucket) ||
            !statement.bindInteger(6 + 3 * level, bucket | DIGIT_MASK)) {
            logFailure(database, "rank failed");
            return std::nullopt;
        }
    }
    if (statement.step() != SqliteStatement::Step::Row) {
        logFailure(database, "rank failed");
        return std::nullopt;
    }
    // Players equal to the value are not included, so 0 means nobody stands higher.
    return statement.integer(0);
}

void RankCounts::Changes::leave(std::int64_t board, const std::string& country, std::int64_t wins,
                                std::int64_t coins) {
    // The values must be those the row was counted with, or other buckets would be lowered.
    add(board, country, wins, coins, -1);
}

void RankCounts::Changes::join(std::int64_t board, const std::string& country, std::int64_t wins,
                               std::int64_t coins) {
    add(board, country, wins, coins, 1);
}

void RankCounts::Changes::add(std::int64_t board, const std::string& country, std::int64_t wins,
                              std::int64_t coins, std::int64_t delta) {
    // The country must not be empty: it would equal WORLD and count the player twice there.
    for (const std::string& scope : {std::string(WORLD), country}) {
        for (Metric metric : {Metric::Wins, Metric::Coins}) {
            const std::int64_t key = keyOf(metric == Metric::Wins ? wins : coins);
            for (int level = 0; level < LEVELS; ++level) {
                // Going from 3 to 4 wins leaves -1 on level 0 bucket 3 and +1 on bucket 4, while
                // the higher levels get both and net to 0. From 255 to 256, level 1 changes as
                // well.
                deltas_[Key{board, scope, metricId(metric), level, key >> (level * DIGIT_BITS)}] +=
                    delta;
            }
        }
    }
}

// Opens no savepoint of its own: if the clean-up fails, the updated counts are already written,
// and the caller has to roll them back.
bool RankCounts::Changes::apply(sqlite3* database) const {
    // Both lists point into deltas_, which stays untouched while they are in use.
    std::vector<const std::pair<const Key, std::int64_t>*> changed;
    std::vector<const Key*> lowered;
    for (const auto& entry : deltas_) {
        if (entry.second != 0) {
            changed.push_back(&entry);
        }
        if (entry.second < 0) {
            lowered.push_back(&entry.first);
        }
    }
    if (changed.empty()) {
        return true;
    }
    // Binds the five key columns in the order of the SQL text and moves index past them, so the
    // caller can go on with the next parameter.
    auto bindKey = [](SqliteStatement& statement, int& index, const Key& key) {
        return statement.bindInteger(index++, std::get<0>(key)) &&
               statement.bind(index++, std::get<1>(key)) &&
               statement.bindInteger(index++, std::get<2>(key)) &&
               statement.bindInteger(index++, std::get<3>(key)) &&
               statement.bindInteger(index++, std::get<4>(key));
    };
    std::string upsertText =
        "INSERT INTO lb_counts (board, country, metric, level, bucket, n) VALUES (?, ?, ?, ?, ?, "
        "?)";
    // Starts at 1 because the text already holds the first row; the empty case has returned above.
    for (std::size_t i = 1; i < changed.size(); ++i) {
        upsertText += ", (?, ?, ?, ?, ?, ?)";
    }
    upsertText +=
        " ON CONFLICT (board, country, metric, level, bucket) DO UPDATE"
        " SET n = n + excluded.n";
    SqliteStatement upsert(database, upsertText);
    bool bound = upsert.valid();
    int index = 1;
    for (const auto* entry : changed) {
        bound = bound && bindKey(upsert, index, entry->first) &&
                upsert.bindInteger(index++, entry->second);
    }
    if (!bound || !upsert.run()) {
        logFailure(database, "counts update failed");
        return false;
    }
    // Only a lowered bucket can have dropped to zero, so pure additions skip the delete. It must
    // follow the upsert, which is what brings n to 0.
    if (lowered.empty()) {
        return true;
    }
    // Emptied buckets go, so that a board's tree holds only values someone has.
    std::string deleteText =
        "DELETE FROM lb_counts WHERE n = 0 AND"
        " (board, country, metric, level, bucket) IN (VALUES (?, ?, ?, ?, ?)";
    for (std::size_t i = 1; i < lowered.size(); ++i) {
        deleteText += ", (?, ?, ?, ?, ?)";
    }
    deleteText += ")";
    SqliteStatement erase(database, deleteText);
    bound = erase.valid();
    index = 1;
    for (const Key* key : lowered) {
        bound = bound && bindKey(erase, index, *key);
    }
    if (!bound || !erase.run()) {
        logFailure(database, "counts clean-up failed");
        return false;
    }
    return true;
}

}  // namespace server::leaderboard
