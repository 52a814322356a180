/*
 * Keeps players' totals, their gains for each day and the rank counts in the player store's SQLite
 * database, and answers boards and the hall of fame from them. attach() creates the tables and
 * must come first; record() then updates lb_players, lb_daily and the rank counts inside one
 * savepoint, so the counts keep agreeing with the rows. board() takes ranks from those counts and
 * players from the rows, while hallOfFame() reads the daily rows alone. Attaching, recording and
 * reading each hold the player store's lock from start to end.
 */
#include "server/leaderboard/LeaderboardStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <variant>

#include "platform/debug/Log.h"
#include "platform/store/SqliteStatement.h"
#include "server/game/PlayerStore.h"
#include "server/leaderboard/RankCounts.h"
#include "server/leaderboard/Savepoint.h"

namespace server::leaderboard {

namespace {

using platform::debug::Log;
using platform::store::SqliteStatement;

constexpr const char* MODULE = "leaderboard";
constexpr std::int64_t SECONDS_PER_DAY = 86400;

// Every index covers the players who take part in a board (one win at least),
// so each query of a board is a range of one index.
const char* const SCHEMA[] = {
    "CREATE TABLE IF NOT EXISTS lb_players ("
    " user_id TEXT PRIMARY KEY NOT NULL, user_name TEXT NOT NULL, country TEXT NOT NULL,"
    " wins INTEGER NOT NULL, coins INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS lb_daily ("
    " day INTEGER NOT NULL, user_id TEXT NOT NULL, user_name TEXT NOT NULL,"
    " country TEXT NOT NULL, wins INTEGER NOT NULL, coins INTEGER NOT NULL,"
    " PRIMARY KEY (day, user_id))",
    "CREATE INDEX IF NOT EXISTS lb_players_wins ON lb_players (wins, user_id) WHERE wins >= 1",
    "CREATE INDEX IF NOT EXISTS lb_players_coins ON lb_players (coins, user_id) WHERE wins >= 1",
    "CREATE INDEX IF NOT EXISTS lb_players_country_wins ON lb_players (country, wins, user_id)"
    " WHERE wins >= 1",
    "CREATE INDEX IF NOT EXISTS lb_players_country_coins ON lb_players (country, coins, user_id)"
    " WHERE wins >= 1",
    "CREATE INDEX IF NOT EXISTS lb_daily_wins ON lb_daily (day, wins, user_id) WHERE wins >= 1",
    "CREATE INDEX IF NOT EXISTS lb_daily_coins ON lb_daily (day, coins, user_id) WHERE wins >= 1",
    "CREATE INDEX IF NOT EXISTS lb_daily_country_wins ON lb_daily (day, country, wins, user_id)"
    " WHERE wins >= 1",
    "CREATE INDEX IF NOT EXISTS lb_daily_country_coins ON lb_daily (day, country, coins, user_id)"
    " WHERE wins >= 1",
};

// userOf() reads these columns by position, so their order here and the indexes there must change
// together.
const char* const COLUMNS = "SELECT user_id, user_name, country, wins, coins FROM ";

using Value = std::variant<std::int64_t, std::string>;

// The text of a board's query is made only of the fixed pieces below; what
// comes from the request is bound.
struct Query {
    std::string text;
    std::vector<Value> values;

    Query& add(const char* piece) {
        text += piece;
        return *this;
    }
    // Values are bound in the order they are added, so a piece must hold exactly one "?" and
    // pieces must be added in the order of the statement's text.
    Query& add(const char* piece, Value value) {
        text += piece;
        values.push_back(std::move(value));
        return *this;
    }
    bool bind(SqliteStatement& statement) const {
        int index = 1;
        for (const Value& value : values) {
            bool bound = std::holds_alternative<std::int64_t>(value)
                             ? statement.bindInteger(index, std::get<std::int64_t>(value))
                             : statement.bind(index, std::get<std::string>(value));
            if (!bound) {
                return false;
            }
            ++index;
        }
        return true;
    }
};

// The result is joined into SQL text, where a column name cannot be bound, so it must stay one of
// these two literals.
const char* column(Metric metric) {
    return metric == Metric::Wins ? "wins" : "coins";
}

// FROM ... WHERE <the board's players>
Query boardOf(const BoardQuery& query, const char* head) {
    // A daily board of one country gives "lb_daily WHERE wins >= 1 AND day = ? AND country = ?"
    // after head. The wins condition must stay literal text: it is what lets SQLite use the
    // partial indexes.
    Query sql;
    sql.add(head);
    if (query.period == Period::Daily) {
        sql.add("lb_daily WHERE wins >= 1 AND day = ?", query.day);
    } else {
        sql.add("lb_players WHERE wins >= 1");
    }
    if (query.country) {
        sql.add(" AND country = ?", *query.country);
    }
    return sql;
}

BoardUser userOf(const SqliteStatement& row) {
    BoardUser user;
    user.userId = row.text(0).value_or("");
    user.userName = row.text(1).value_or("");
    user.country = row.text(2).value_or("");
    user.wins = row.integer(3);
    user.coins = row.integer(4);
    return user;
}

// Nothing means the query failed, and an empty vector means it ran and matched no one; callers
// depend on the difference. A failure part-way drops the rows already read.
std::optional<std::vector<BoardUser>> rows(sqlite3* database, const Query& query) {
    SqliteStatement statement(database, query.text);
    if (!statement.valid() || !query.bind(statement)) {
        Log::error(MODULE, std::string("query failed: ") + sqlite3_errmsg(database));
        return std::nullopt;
    }
    std::vector<BoardUser> users;
    for (;;) {
        SqliteStatement::Step step = statement.step();
        if (step == SqliteStatement::Step::Done) {
            return users;
        }
        if (step == SqliteStatement::Step::Failed) {
            Log::error(MODULE, std::string("query failed: ") + sqlite3_errmsg(database));
            return std::nullopt;
        }
        users.push_back(userOf(statement));
    }
}

}  // namespace

std::vector<std::string> LeaderboardStore::schema() {
    std::vector<std::string> statements(std::begin(SCHEMA), std::end(SCHEMA));
    statements.emplace_back(RankCounts::SCHEMA);
    return statements;
}

std::unique_ptr<LeaderboardStore> LeaderboardStore::attach(game::PlayerStore& players) {
    game::PlayerStore::Lock lock = players.lock();
    for (const std::string& statement : schema()) {
        SqliteStatement create(players.handle(), statement);
        if (!create.run()) {
            Log::error(MODULE, std::string("schema failed: ") + sqlite3_errmsg(players.handle()));
            return nullptr;
        }
    }
    if (!RankCounts::buildIfEmpty(players.handle())) {
        return nullptr;
    }
    return std::unique_ptr<LeaderboardStore>(new LeaderboardStore(players));
}

// Rounds down, also before 1970, where plain division would round towards zero: -1 gives day -1, 0
// and 86399 give day 0, and 86400 gives day 1.
std::int64_t LeaderboardStore::dayOf(std::int64_t epochSeconds) {
    return epochSeconds >= 0 ? epochSeconds / SECONDS_PER_DAY
                             : (epochSeconds - SECONDS_PER_DAY + 1) / SECONDS_PER_DAY;
}

// Takes the two letters after the first underscore if nothing follows them: "en_GB" gives "gb".
// "en", "en_GBR" and "en_G1" all give "us". Lower case matters, because country boards are asked
// for with lower-case codes.
std::string LeaderboardStore::countryOf(const std::string& language) {
    std::size_t cut = language.find('_');
    if (cut != std::string::npos && language.size() == cut + 3) {
        std::string code = language.substr(cut + 1);
        if (std::isalpha(static_cast<unsigned char>(code[0])) &&
            std::isalpha(static_cast<unsigned char>(code[1]))) {
            std::transform(code.begin(), code.end(), code.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return code;
        }
    }
    return "us";
}

namespace {

// A player's row on one board: their totals there and their country.
struct Row {
    std::int64_t wins = 0;
    std::int64_t coins = 0;
    std::string country;
};

// The outer optional is empty when the query failed; the inner one is empty when the player has no
// row. record() gives up on the first and treats the second as a new entry. The query must select
// wins, coins and country in that order.
std::optional<std::optional<Row>> rowOf(SqliteStatement& find) {
    SqliteStatement::Step step = find.step();
    if (step == SqliteStatement::Step::Failed) {
        return std::nullopt;
    }
    if (step == SqliteStatement::Step::Done) {
        return std::optional<Row>();
    }
    return std::optional<Row>(Row{find.integer(0), find.integer(1), find.text(2).value_or("")});
}

}  // namespace

bool LeaderboardStore::record(const std::string& userId, const std::string& userName,
                              const std::string& language, std::int64_t wins, std::int64_t coins,
                              std::int64_t nowSeconds) {
    game::PlayerStore::Lock lock = players_.lock();
    sqlite3* database = players_.handle();
    // The totals, the day and the rank counts change together or not at all.
    Savepoint unit(database, "lb_record");
    if (!unit.open()) {
        Log::error(MODULE, std::string("record failed: ") + sqlite3_errmsg(database));
        return false;
    }
    const std::string country = countryOf(language);
    const std::int64_t day = dayOf(nowSeconds);
    RankCounts::Changes counts;
    std::optional<Row> known;
    {
        SqliteStatement find(database,
                             "SELECT wins, coins, country FROM lb_players WHERE user_id = ?1");
        auto found = find.bind(1, userId) ? rowOf(find) : std::nullopt;
        if (!found) {
            Log::error(MODULE, std::string("record failed: ") + sqlite3_errmsg(database));
            return false;
        }
        known = *found;
    }
    // A player seen for the first time brings their wins into the day.
    std::int64_t winsGained = known ? wins - known->wins : wins;
    // Coins of a first record are not counted as gained today, and a later change may be negative:
    // from 500 to 450 the day gets -50.
    const std::int64_t coinsGained = known ? coins - known->coins : 0;
    // The old entry must leave the counts with the country and values it joined with, so this uses
    // the row read before the upsert below. Going from 3 wins to 5 leaves at 3 and joins at 5.
    // Totals without a win are not counted, matching the boards' own condition.
    if (known && known->wins >= 1) {
        counts.leave(RankCounts::ALL_TIME, known->country, known->wins, known->coins);
    }
    if (wins >= 1) {
        counts.join(RankCounts::ALL_TIME, country, wins, coins);
    }
    SqliteStatement total(database,
                          "INSERT INTO lb_players (user_id, user_name, country, wins, coins)"
                          " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (user_id) DO UPDATE SET"
                          " user_name = excluded.user_name, country = excluded.country,"
                          " wins = excluded.wins, coins = excluded.coins");
    if (!total.bind(1, userId) || !total.bind(2, userName) || !total.bind(3, country) ||
        !total.bindInteger(4, wins) || !total.bindInteger(5, coins) || !total.run()) {
        Log::error(MODULE, std::string("record failed: ") + sqlite3_errmsg(database));
        return false;
    }
    // A total that falls takes nothing from the day: from 12 wins to 9 the day gains 0, while
    // lb_players still stores 9.
    winsGained = std::max<std::int64_t>(winsGained, 0);
    if (winsGained != 0 || coinsGained != 0) {
        SqliteStatement find(
            database, "SELECT wins, coins, country FROM lb_daily WHERE day = ?1 AND user_id = ?2");
        auto found = find.bindInteger(1, day) && find.bind(2, userId) ? rowOf(find) : std::nullopt;
        if (!found) {
            Log::error(MODULE, std::string("daily record failed: ") + sqlite3_errmsg(database));
            return false;
        }
        const std::optional<Row>& before = *found;
        // This must give the sums the upsert below will store, since the counts are joined with
        // them. A day at 2 wins and 30 coins that gains 1 and -10 ends at 3 and 20.
        const Row after{(before ? before->wins : 0) + winsGained,
                        (before ? before->coins : 0) + coinsGained, country};
        // The day's row may bear an older country than the one now being recorded, so the entry
        // leaves under before->country.
        if (before && before->wins >= 1) {
            counts.leave(day, before->country, before->wins, before->coins);
        }
        if (after.wins >= 1) {
            counts.join(day, after.country, after.wins, after.coins);
        }
        SqliteStatement daily(
            database,
            "INSERT INTO lb_daily (day, user_id, user_name, country, wins, coins)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (day, user_id) DO UPDATE"
            " SET user_name = excluded.user_name, country = excluded.country,"
            " wins = wins + excluded.wins, coins = coins + excluded.coins");
        // The gains are bound here, not the sums in after: a new row takes them as they are, and
        // an existing row adds them.
        if (!daily.bindInteger(1, day) || !daily.bind(2, userId) || !daily.bind(3, userName) ||
            !daily.bind(4, country) || !daily.bindInteger(5, winsGained) ||
            !daily.bindInteger(6, coinsGained) || !daily.run()) {
            Log::error(MODULE, std::string("daily record failed: ") + sqlite3_errmsg(database));
            return false;
        }
    }
    // The changes are collected first and written once both tables are up to date, still inside
    // the savepoint.
    if (!counts.apply(database)) {
        return false;
    }
    if (!unit.release()) {
        Log::error(MODULE, std::string("record not kept: ") + sqlite3_errmsg(database));
        return false;
    }
    return true;
}

std::optional<Board> LeaderboardStore::board(const BoardQuery& query) const {
    game::PlayerStore::Lock lock = players_.lock();
    sqlite3* database = players_.handle();
    const char* metric = column(query.metric);
    Board board;
    if (query.userId) {
        Query self = boardOf(query, COLUMNS);
        // The board's own conditions still apply, so a player without a win, or from another
        // country than the board's, gets no self row and is placed by query.value instead.
        self.add(" AND user_id = ?", *query.userId);
        auto found = rows(database, self);
        if (!found) {
            return std::nullopt;
        }
        if (!found->empty()) {
            board.self = found->front();
        }
    }
    // Ranks run by the metric, highest first; the asking player stands first
    // among their equals, so a rank is a count of greater values (the rank
    // counts answer it without walking the board) and the neighbours are two
    // ranges of one index. Equals among the others follow their user ids, last first.
    const std::int64_t value =
        board.self ? (query.metric == Metric::Wins ? board.self->wins : board.self->coins)
                   : std::max<std::int64_t>(query.value, 0);
    const std::int64_t boardId = query.period == Period::Daily ? query.day : RankCounts::ALL_TIME;
    std::optional<std::int64_t> above = RankCounts::countAbove(
        database, boardId, query.country.value_or(RankCounts::WORLD), query.metric, value);
    if (!above) {
        return std::nullopt;
    }
    // With values 9, 7, 7 and 5, a player at 7 has one greater value and gets rank 2, and so would
    // the other 7.
    board.rank = *above + 1;

    const std::string greater = std::string(" AND ") + metric + " > ?";
    const std::string notGreater = std::string(" AND ") + metric + " <= ?";
    const std::string descending =
        std::string(" ORDER BY ") + metric + " DESC, user_id DESC LIMIT ?";
    // Ascending order picks the nearest players above: for a value of 10 with 12, 15 and 20 above
    // it, 12 comes first. In descending order the limit would keep the top of the board instead.
    const std::string ascending = std::string(" ORDER BY ") + metric + " ASC, user_id ASC LIMIT ?";
    Query top = boardOf(query, COLUMNS);
    top.add(descending.c_str(), std::int64_t{TOP_LENGTH});
    Query higher = boardOf(query, COLUMNS);
    higher.add(greater.c_str(), value).add(ascending.c_str(), std::int64_t{NEIGHBOURS});
    Query lower = boardOf(query, COLUMNS);
    lower.add(notGreater.c_str(), value);
    // The "<=" range contains the player's own row, which would otherwise take a place among their
    // neighbours.
    if (board.self) {
        lower.add(" AND user_id <> ?", board.self->userId);
    }
    lower.add(descending.c_str(), std::int64_t{NEIGHBOURS});
    auto topRows = rows(database, top);
    auto aboveRows = rows(database, higher);
    auto belowRows = rows(database, lower);
    if (!topRows || !aboveRows || !belowRows) {
        return std::nullopt;
    }
    board.top = std::move(*topRows);
    board.above = std::move(*aboveRows);
    board.below = std::move(*belowRows);
    return board;
}

std::optional<HallOfFame> LeaderboardStore::hallOfFame(std::int64_t today) const {
    game::PlayerStore::Lock lock = players_.lock();
    sqlite3* database = players_.handle();
    HallOfFame hall;
    for (Metric metric : {Metric::Wins, Metric::Coins}) {
        std::vector<BoardUser>& history =
            metric == Metric::Wins ? hall.historyWins : hall.historyCoins;
        const std::string order =
            std::string(" ORDER BY ") + column(metric) + " DESC, user_id DESC LIMIT 1";
        // Starts at yesterday, because the running day can still change, and goes back
        // HISTORY_DAYS days: for today 100 the first is 99 and the last is 100 - HISTORY_DAYS.
        for (std::int64_t day = today - 1; day >= today - HISTORY_DAYS; --day) {
            Query winner;
            winner.add(COLUMNS).add("lb_daily WHERE wins >= 1 AND day = ?", day).add(order.c_str());
            auto found = rows(database, winner);
            if (!found) {
                return std::nullopt;
            }
            if (found->empty()) {
                // A day without a winner adds no entry, so the list can be shorter than
                // HISTORY_DAYS and a position in it does not tell the day.
                continue;
            }
            // Yesterday's winner is also kept apart; if that day had none, the field stays empty
            // and no older day fills in.
            if (day == today - 1) {
                (metric == Metric::Wins ? hall.lastWinWins : hall.lastWinCoins) = found->front();
            }
            history.push_back(found->front());
        }
    }
    return hall;
}

}  // namespace server::leaderboard
