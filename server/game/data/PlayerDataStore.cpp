/*
 * Loads and saves one player's row in SQLite and keeps the list of purchase orders already
 * credited. attach comes first: it creates the tables and hands out the store, which uses the
 * caller's connection, so that must stay open as long as the store is in use. find and save work
 * on whole rows, with lists and timers turned into JSON texts and back. For purchases,
 * pendingCredits lists the orders without a row in player_credits, and markCredited adds that row,
 * after which the order is no longer listed.
 */
#include "server/game/data/PlayerDataStore.h"

#include <sqlite3.h>

#include "platform/debug/Log.h"
#include "platform/store/SqliteStatement.h"

namespace server::game::data {
namespace {

using platform::store::SqliteStatement;

constexpr const char* MODULE = "game-data";

// The lists and maps are stored as JSON texts; a broken one reads as empty.
nlohmann::json parsed(const std::string& text, nlohmann::json fallback) {
    // The false turns exceptions off, so bad text, an empty one included, gives a discarded value
    // instead of a throw.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    // The fallback also sets the expected type: with an empty array as fallback, a stored object
    // reads as an empty array, so the loops in find get the kind of container they are written
    // for.
    return value.is_discarded() || value.type() != fallback.type() ? fallback : value;
}

}  // namespace

// Each statement creates its table only if it is missing, so running them again keeps existing
// rows. For the same reason a column added here does not reach a table that already exists.
std::vector<std::string> PlayerDataStore::schema() {
    return {
        "CREATE TABLE IF NOT EXISTS player_data ("
        " user_id TEXT PRIMARY KEY NOT NULL,"
        " user_name TEXT NOT NULL,"
        " cash INTEGER NOT NULL,"
        " coins INTEGER NOT NULL,"
        " xp REAL NOT NULL,"
        " level INTEGER NOT NULL,"
        " score INTEGER NOT NULL,"
        " wins REAL NOT NULL,"
        " friend_counts INTEGER NOT NULL,"
        " xp_multiplier INTEGER NOT NULL,"
        " sex TEXT NOT NULL,"
        " language TEXT NOT NULL,"
        " friends TEXT NOT NULL,"
        " saloons TEXT NOT NULL,"
        " cooldown TEXT NOT NULL,"
        " current_saloon TEXT NOT NULL,"
        " awarded_level INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS player_credits (order_id TEXT PRIMARY KEY NOT NULL)",
    };
}

// Runs the schema one statement after another and gives up at the first failure, so a store that
// exists has both of its tables.
std::unique_ptr<PlayerDataStore> PlayerDataStore::attach(sqlite3* database) {
    if (database == nullptr) {
        return nullptr;
    }
    for (const std::string& statement : schema()) {
        SqliteStatement create(database, statement);
        if (!create.run()) {
            platform::debug::Log::error(MODULE,
                                        std::string("schema failed: ") + sqlite3_errmsg(database));
            return nullptr;
        }
    }
    // The constructor is private and out of reach for std::make_unique, hence the plain new.
    return std::unique_ptr<PlayerDataStore>(new PlayerDataStore(database));
}

// Subtracts the orders in player_credits from the user's purchases. The earliest credited_at comes
// first, and order_id breaks ties, so the order of the list is the same on each call.
std::vector<PlayerDataStore::PendingCredit> PlayerDataStore::pendingCredits(
    const std::string& userId) const {
    std::vector<PendingCredit> pending;
    // Without the web API's table in this database there is nothing to credit.
    SqliteStatement select(database_,
                           "SELECT order_id, package_id FROM web_purchases WHERE user_id = ?1"
                           " AND order_id NOT IN (SELECT order_id FROM player_credits)"
                           " ORDER BY credited_at, order_id");
    // A missing web_purchases table makes the statement invalid, which ends here as an empty list
    // without a log entry.
    if (!select.valid() || !select.bind(1, userId)) {
        return pending;
    }
    while (select.step() == SqliteStatement::Step::Row) {
        pending.push_back({select.text(0).value_or(""), select.text(1).value_or("")});
    }
    return pending;
}

// OR IGNORE lets a second mark of the same order pass without a change, so true means that the
// order is marked, not that this call marked it.
bool PlayerDataStore::markCredited(const std::string& orderId) {
    SqliteStatement insert(database_,
                           "INSERT OR IGNORE INTO player_credits (order_id) VALUES (?1)");
    return insert.valid() && insert.bind(1, orderId) && insert.run();
}

// An unknown user gives nullopt without a log entry, as does a failed bind or step; a failed
// prepare is logged.
std::optional<PlayerData> PlayerDataStore::find(const std::string& userId) const {
    SqliteStatement select(database_,
                           "SELECT user_id, user_name, cash, coins, xp, level, score, wins,"
                           " friend_counts, xp_multiplier, sex, language, friends, saloons,"
                           " cooldown, current_saloon, awarded_level FROM player_data"
                           " WHERE user_id = ?1");
    if (!select.valid()) {
        platform::debug::Log::error(MODULE,
                                    std::string("prepare failed: ") + sqlite3_errmsg(database_));
        return std::nullopt;
    }
    if (!select.bind(1, userId) || select.step() != SqliteStatement::Step::Row) {
        return std::nullopt;
    }
    // Result columns count from 0 in the order of the SELECT, while the parameters in save count
    // from 1: cash is column 2 here and ?3 there. Moving a column in the SELECT shifts the indexes
    // below.
    auto text = [&select](int column) { return select.text(column).value_or(""); };
    auto integer = [&select](int column) {
        return static_cast<std::int32_t>(select.integer(column));
    };
    PlayerData player;
    player.userId = text(0);
    player.userName = text(1);
    player.cash = integer(2);
    player.coins = integer(3);
    player.xp = select.real(4);
    player.level = integer(5);
    player.score = integer(6);
    player.wins = select.real(7);
    player.friendCounts = integer(8);
    player.xpMultiplier = integer(9);
    player.sex = text(10);
    player.language = text(11);
    player.friends = text(12);
    const nlohmann::json saloons = parsed(text(13), nlohmann::json::array());
    for (const auto& id : saloons) {
        // Entries of another type are skipped, so a list of "a" and 3 loads as just "a".
        if (id.is_string()) {
            player.saloons.push_back(id.get<std::string>());
        }
    }
    const nlohmann::json cooldown = parsed(text(14), nlohmann::json::object());
    for (const auto& [timer, start] : cooldown.items()) {
        // A start time stored as a fraction or a text is dropped, and the timer then has no entry.
        if (start.is_number_integer()) {
            player.cooldown[timer] = start.get<std::int64_t>();
        }
    }
    player.currentSaloon = text(15);
    player.awardedLevel = integer(16);
    return player;
}

// REPLACE deletes the row with the same user_id before it inserts, so the record is written as a
// whole and nothing is merged. If two copies of one player are loaded and changed side by side,
// the last save wins.
bool PlayerDataStore::save(const PlayerData& player) {
    SqliteStatement upsert(database_,
                           "INSERT OR REPLACE INTO player_data (user_id, user_name, cash, coins,"
                           " xp, level, score, wins, friend_counts, xp_multiplier, sex, language,"
                           " friends, saloons, cooldown, current_saloon, awarded_level)"
                           " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14,"
                           " ?15, ?16, ?17)");
    if (!upsert.valid()) {
        platform::debug::Log::error(MODULE,
                                    std::string("prepare failed: ") + sqlite3_errmsg(database_));
        return false;
    }
    // Created as an object so that a player without timers is stored as {} and not as null, the
    // text of a default json value.
    nlohmann::json cooldown = nlohmann::json::object();
    for (const auto& [timer, start] : player.cooldown) {
        cooldown[timer] = start;
    }
    // The chain stops at the first failed bind, and the row is not written then. The numbers
    // follow the column list above.
    const bool bound = upsert.bind(1, player.userId) && upsert.bind(2, player.userName) &&
                       upsert.bindInteger(3, player.cash) && upsert.bindInteger(4, player.coins) &&
                       upsert.bindReal(5, player.xp) && upsert.bindInteger(6, player.level) &&
                       upsert.bindInteger(7, player.score) && upsert.bindReal(8, player.wins) &&
                       upsert.bindInteger(9, player.friendCounts) &&
                       upsert.bindInteger(10, player.xpMultiplier) && upsert.bind(11, player.sex) &&
                       upsert.bind(12, player.language) && upsert.bind(13, player.friends) &&
                       upsert.bind(14, nlohmann::json(player.saloons).dump()) &&
                       upsert.bind(15, cooldown.dump()) && upsert.bind(16, player.currentSaloon) &&
                       upsert.bindInteger(17, player.awardedLevel);
    if (!bound || !upsert.run()) {
        platform::debug::Log::error(
            MODULE, std::string("saving a player failed: ") + sqlite3_errmsg(database_));
        return false;
    }
    return true;
}

}  // namespace server::game::data
