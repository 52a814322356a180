#include "server/game/PlayerStore.h"

#include <sqlite3.h>

#include "platform/debug/Log.h"

namespace server::game {
namespace {

constexpr const char* MODULE = "players";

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
    sqlite3_stmt* statement = nullptr;
};

}  // namespace

std::unique_ptr<PlayerStore> PlayerStore::open(const std::string& path) {
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        platform::debug::Log::error(
            MODULE,
            "cannot open " + path + ": " + (database ? sqlite3_errmsg(database) : "no memory"));
        sqlite3_close(database);
        return nullptr;
    }
    const char* schema =
        "CREATE TABLE IF NOT EXISTS players ("
        " user_id TEXT PRIMARY KEY NOT NULL,"
        " guest INTEGER NOT NULL,"
        " created INTEGER NOT NULL,"
        " last_login INTEGER NOT NULL,"
        " logins INTEGER NOT NULL DEFAULT 0)";
    char* error = nullptr;
    if (sqlite3_exec(database, schema, nullptr, nullptr, &error) != SQLITE_OK) {
        platform::debug::Log::error(MODULE, std::string("schema failed: ") + (error ? error : ""));
        sqlite3_free(error);
        sqlite3_close(database);
        return nullptr;
    }
    return std::unique_ptr<PlayerStore>(new PlayerStore(database));
}

PlayerStore::~PlayerStore() {
    sqlite3_close(database_);
}

bool PlayerStore::recordLogin(const std::string& userId, bool guest, std::int64_t nowSeconds) {
    Statement upsert(database_,
                     "INSERT INTO players (user_id, guest, created, last_login, logins)"
                     " VALUES (?1, ?2, ?3, ?3, 1)"
                     " ON CONFLICT(user_id) DO UPDATE SET last_login = ?3, logins = logins + 1");
    if (!upsert.statement) {
        return false;
    }
    sqlite3_bind_text(upsert.statement, 1, userId.c_str(), static_cast<int>(userId.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert.statement, 2, guest ? 1 : 0);
    sqlite3_bind_int64(upsert.statement, 3, nowSeconds);
    if (sqlite3_step(upsert.statement) != SQLITE_DONE) {
        platform::debug::Log::error(
            MODULE, std::string("login record failed: ") + sqlite3_errmsg(database_));
        return false;
    }
    return true;
}

std::optional<PlayerRow> PlayerStore::find(const std::string& userId) const {
    Statement select(database_,
                     "SELECT user_id, guest, created, last_login, logins FROM players"
                     " WHERE user_id = ?1");
    if (!select.statement) {
        return std::nullopt;
    }
    sqlite3_bind_text(select.statement, 1, userId.c_str(), static_cast<int>(userId.size()),
                      SQLITE_TRANSIENT);
    if (sqlite3_step(select.statement) != SQLITE_ROW) {
        return std::nullopt;
    }
    PlayerRow row;
    row.userId = reinterpret_cast<const char*>(sqlite3_column_text(select.statement, 0));
    row.guest = sqlite3_column_int(select.statement, 1) != 0;
    row.created = sqlite3_column_int64(select.statement, 2);
    row.lastLogin = sqlite3_column_int64(select.statement, 3);
    row.logins = sqlite3_column_int64(select.statement, 4);
    return row;
}

}  // namespace server::game
