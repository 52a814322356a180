/*
 * Keeps one row per player and one display name per user in SQLite, with upserts for writing and
 * single-row lookups by user id for reading. open() hands the table statements to the database
 * options and wraps the opened connection in a store. Each query then prepares its own statement
 * on that connection, so writes made between beginBatch() and commitBatch() fall into one
 * transaction without any code of their own for it. Nothing here takes the mutex; the caller does
 * that through lock().
 */
#include "server/game/PlayerStore.h"

#include "platform/debug/Log.h"
#include "platform/store/SqliteStatement.h"

namespace server::game {
namespace {

using platform::store::SqliteDatabase;
using platform::store::SqliteStatement;

constexpr const char* MODULE = "players";
constexpr const char* IN_MEMORY = ":memory:";

}  // namespace

std::unique_ptr<PlayerStore> PlayerStore::open(const std::string& path,
                                               const std::vector<std::string>& sharedTables) {
    SqliteDatabase::Options options;
    // One flush a commit (the log's), where a rollback journal needs three.
    options.journal = SqliteDatabase::Journal::WriteAhead;
    // The path comes from the command line; a folder that is not there is a mistake to report.
    options.createFolders = false;
    options.schema = {
        "CREATE TABLE IF NOT EXISTS players ("
        " user_id TEXT PRIMARY KEY NOT NULL,"
        " guest INTEGER NOT NULL,"
        " created INTEGER NOT NULL,"
        " last_login INTEGER NOT NULL,"
        " logins INTEGER NOT NULL DEFAULT 0)",
        "CREATE TABLE IF NOT EXISTS player_names ("
        " user_id TEXT PRIMARY KEY NOT NULL,"
        " name TEXT NOT NULL)",
    };
    // The store's own statements stay in front; the other services' follow in the order given.
    options.schema.insert(options.schema.end(), sharedTables.begin(), sharedTables.end());
    options.logModule = MODULE;
    auto database = path == IN_MEMORY ? SqliteDatabase::openInMemory(options)
                                      : SqliteDatabase::open(path, options);
    if (!database) {
        return nullptr;
    }
    return std::unique_ptr<PlayerStore>(new PlayerStore(std::move(database)));
}

PlayerStore::PlayerStore(std::unique_ptr<SqliteDatabase> database)
    : database_(std::move(database)) {}

PlayerStore::~PlayerStore() = default;

// Opens a transaction unless a batch is already running: SQLite refuses a BEGIN inside another, so
// a second call only confirms the first. A failed BEGIN leaves inBatch_ false.
bool PlayerStore::beginBatch() {
    if (inBatch_) {
        return true;
    }
    if (!database_->execute("BEGIN")) {
        platform::debug::Log::error(MODULE,
                                    "cannot begin a batch: " + database_->lastErrorMessage());
        return false;
    }
    inBatch_ = true;
    return true;
}

bool PlayerStore::commitBatch() {
    if (!inBatch_) {
        return true;
    }
    // Cleared before the outcome is known, so after success or failure the next beginBatch()
    // issues a new BEGIN.
    inBatch_ = false;
    if (database_->execute("COMMIT")) {
        return true;
    }
    platform::debug::Log::error(MODULE, "batch not committed: " + database_->lastErrorMessage());
    // A COMMIT that fails can leave the transaction open in SQLite; the rollback ends it and drops
    // the batch's writes together.
    database_->execute("ROLLBACK");
    return false;
}

// On insert ?3 fills both created and last_login; a conflict changes only last_login and logins,
// so guest and created keep their first values. Logins at 100 and 250 leave created 100,
// last_login 250 and logins 2.
bool PlayerStore::recordLogin(const std::string& userId, bool guest, std::int64_t nowSeconds) {
    SqliteStatement upsert(
        database_->handle(),
        "INSERT INTO players (user_id, guest, created, last_login, logins)"
        " VALUES (?1, ?2, ?3, ?3, 1)"
        " ON CONFLICT(user_id) DO UPDATE SET last_login = ?3, logins = logins + 1");
    if (!upsert.valid()) {
        platform::debug::Log::error(MODULE, "prepare failed: " + database_->lastErrorMessage());
        return false;
    }
    if (!upsert.bind(1, userId) || !upsert.bindInteger(2, guest ? 1 : 0) ||
        !upsert.bindInteger(3, nowSeconds) || !upsert.run()) {
        platform::debug::Log::error(MODULE,
                                    "login record failed: " + database_->lastErrorMessage());
        return false;
    }
    return true;
}

std::optional<PlayerRow> PlayerStore::find(const std::string& userId) const {
    SqliteStatement select(database_->handle(),
                           "SELECT user_id, guest, created, last_login, logins FROM players"
                           " WHERE user_id = ?1");
    if (!select.valid()) {
        platform::debug::Log::error(MODULE, "prepare failed: " + database_->lastErrorMessage());
        return std::nullopt;
    }
    // An unknown user and a failed step both end here as an empty result.
    if (!select.bind(1, userId) || select.step() != SqliteStatement::Step::Row) {
        return std::nullopt;
    }
    // Columns are read by position from 0, in the order of the SELECT list, whereas parameters are
    // bound from 1; a change to that list must be matched here.
    PlayerRow row;
    row.userId = select.text(0).value_or("");
    row.guest = select.integer(1) != 0;
    row.created = select.integer(2);
    row.lastLogin = select.integer(3);
    row.logins = select.integer(4);
    return row;
}

bool PlayerStore::recordName(const std::string& userId, const std::string& name) {
    SqliteStatement upsert(database_->handle(),
                           "INSERT INTO player_names (user_id, name) VALUES (?1, ?2)"
                           " ON CONFLICT(user_id) DO UPDATE SET name = ?2");
    if (!upsert.valid() || !upsert.bind(1, userId) || !upsert.bind(2, name) || !upsert.run()) {
        platform::debug::Log::error(MODULE, "name record failed: " + database_->lastErrorMessage());
        return false;
    }
    return true;
}

std::optional<std::string> PlayerStore::nameOf(const std::string& userId) const {
    SqliteStatement select(database_->handle(), "SELECT name FROM player_names WHERE user_id = ?1");
    if (!select.valid()) {
        platform::debug::Log::error(MODULE, "prepare failed: " + database_->lastErrorMessage());
        return std::nullopt;
    }
    if (!select.bind(1, userId) || select.step() != SqliteStatement::Step::Row) {
        return std::nullopt;
    }
    return select.text(0);
}

}  // namespace server::game
