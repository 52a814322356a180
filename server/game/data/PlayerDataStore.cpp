#include "server/game/data/PlayerDataStore.h"

#include <sqlite3.h>

#include "platform/debug/Log.h"

namespace server::game::data {
namespace {

constexpr const char* MODULE = "game-data";

struct Statement {
    Statement(sqlite3* database, const char* sql) {
        if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) {
            platform::debug::Log::error(MODULE,
                                        std::string("prepare failed: ") + sqlite3_errmsg(database));
            statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void text(int index, const std::string& value) {
        sqlite3_bind_text(statement, index, value.c_str(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
    }
    std::string column(int index) const {
        const unsigned char* value = sqlite3_column_text(statement, index);
        return value ? reinterpret_cast<const char*>(value) : "";
    }
    sqlite3_stmt* statement = nullptr;
};

// The lists and maps are stored as JSON texts; a broken one reads as empty.
nlohmann::json parsed(const std::string& text, nlohmann::json fallback) {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    return value.is_discarded() || value.type() != fallback.type() ? fallback : value;
}

}  // namespace

std::unique_ptr<PlayerDataStore> PlayerDataStore::attach(sqlite3* database) {
    if (database == nullptr) {
        return nullptr;
    }
    const char* schema =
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
        " awarded_level INTEGER NOT NULL)";
    char* error = nullptr;
    if (sqlite3_exec(database, schema, nullptr, nullptr, &error) != SQLITE_OK) {
        platform::debug::Log::error(MODULE, std::string("schema failed: ") + (error ? error : ""));
        sqlite3_free(error);
        return nullptr;
    }
    return std::unique_ptr<PlayerDataStore>(new PlayerDataStore(database));
}

std::optional<PlayerData> PlayerDataStore::find(const std::string& userId) const {
    Statement select(database_,
                     "SELECT user_id, user_name, cash, coins, xp, level, score, wins,"
                     " friend_counts, xp_multiplier, sex, language, friends, saloons, cooldown,"
                     " current_saloon, awarded_level FROM player_data WHERE user_id = ?1");
    if (!select.statement) {
        return std::nullopt;
    }
    select.text(1, userId);
    if (sqlite3_step(select.statement) != SQLITE_ROW) {
        return std::nullopt;
    }
    sqlite3_stmt* row = select.statement;
    PlayerData player;
    player.userId = select.column(0);
    player.userName = select.column(1);
    player.cash = sqlite3_column_int(row, 2);
    player.coins = sqlite3_column_int(row, 3);
    player.xp = sqlite3_column_double(row, 4);
    player.level = sqlite3_column_int(row, 5);
    player.score = sqlite3_column_int(row, 6);
    player.wins = sqlite3_column_double(row, 7);
    player.friendCounts = sqlite3_column_int(row, 8);
    player.xpMultiplier = sqlite3_column_int(row, 9);
    player.sex = select.column(10);
    player.language = select.column(11);
    player.friends = select.column(12);
    const nlohmann::json saloons = parsed(select.column(13), nlohmann::json::array());
    for (const auto& id : saloons) {
        if (id.is_string()) {
            player.saloons.push_back(id.get<std::string>());
        }
    }
    const nlohmann::json cooldown = parsed(select.column(14), nlohmann::json::object());
    for (const auto& [timer, start] : cooldown.items()) {
        if (start.is_number_integer()) {
            player.cooldown[timer] = start.get<std::int64_t>();
        }
    }
    player.currentSaloon = select.column(15);
    player.awardedLevel = sqlite3_column_int(row, 16);
    return player;
}

bool PlayerDataStore::save(const PlayerData& player) {
    Statement upsert(database_,
                     "INSERT OR REPLACE INTO player_data (user_id, user_name, cash, coins, xp,"
                     " level, score, wins, friend_counts, xp_multiplier, sex, language, friends,"
                     " saloons, cooldown, current_saloon, awarded_level)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15,"
                     " ?16, ?17)");
    if (!upsert.statement) {
        return false;
    }
    nlohmann::json cooldown = nlohmann::json::object();
    for (const auto& [timer, start] : player.cooldown) {
        cooldown[timer] = start;
    }
    sqlite3_stmt* row = upsert.statement;
    upsert.text(1, player.userId);
    upsert.text(2, player.userName);
    sqlite3_bind_int(row, 3, player.cash);
    sqlite3_bind_int(row, 4, player.coins);
    sqlite3_bind_double(row, 5, player.xp);
    sqlite3_bind_int(row, 6, player.level);
    sqlite3_bind_int(row, 7, player.score);
    sqlite3_bind_double(row, 8, player.wins);
    sqlite3_bind_int(row, 9, player.friendCounts);
    sqlite3_bind_int(row, 10, player.xpMultiplier);
    upsert.text(11, player.sex);
    upsert.text(12, player.language);
    upsert.text(13, player.friends);
    upsert.text(14, nlohmann::json(player.saloons).dump());
    upsert.text(15, cooldown.dump());
    upsert.text(16, player.currentSaloon);
    sqlite3_bind_int(row, 17, player.awardedLevel);
    if (sqlite3_step(row) != SQLITE_DONE) {
        platform::debug::Log::error(
            MODULE, std::string("saving a player failed: ") + sqlite3_errmsg(database_));
        return false;
    }
    return true;
}

}  // namespace server::game::data
