/*
 * Keeps credentials in one SQLite table, with a row for each pair of user id and key. Both ways of
 * opening use the same options, so the schema is the same in a file and in memory. Each operation
 * prepares its own statement on the shared database handle and reports failure through its return
 * value and the log.
 */
#include "platform/store/CredentialStore.h"

#include "platform/debug/Log.h"
#include "platform/store/SqliteStatement.h"

namespace platform::store {
namespace {

using platform::debug::Log;

constexpr const char* MODULE = "credentials";

// The schema statements use IF NOT EXISTS, so an existing file keeps its rows when it is opened
// again.
SqliteDatabase::Options options() {
    SqliteDatabase::Options options;
    // A rollback journal keeps the set of files small; SQLite gives the journal
    // the database file's own owner-only mode.
    options.journal = SqliteDatabase::Journal::Rollback;
    options.ownerOnly = true;
    options.schema = {
        // Overwrites deleted and replaced values in the file instead of leaving
        // them in free pages.
        "PRAGMA secure_delete=ON",
        "CREATE TABLE IF NOT EXISTS credentials ("
        " user_id TEXT NOT NULL,"
        " key TEXT NOT NULL,"
        " value TEXT NOT NULL,"
        " PRIMARY KEY (user_id, key)) WITHOUT ROWID",
    };
    options.logModule = MODULE;
    return options;
}

}  // namespace

CredentialStore::CredentialStore(std::unique_ptr<SqliteDatabase> database)
    : database_(std::move(database)) {}

// A file that can't be opened still yields a working store, but one whose contents end with the
// process. Callers that need to know ask persistent().
std::unique_ptr<CredentialStore> CredentialStore::openFile(const std::filesystem::path& file) {
    auto database =
        SqliteDatabase::openOrInMemory(file, options(),
                                       "credential store " + file.string() +
                                           " unavailable; credentials are kept for this run only");
    return std::unique_ptr<CredentialStore>(new CredentialStore(std::move(database)));
}

std::unique_ptr<CredentialStore> CredentialStore::openInMemory() {
    return std::unique_ptr<CredentialStore>(
        new CredentialStore(SqliteDatabase::openInMemoryOrAbort(options())));
}

// An empty result means either that there is no such credential or that reading failed; only the
// log tells the two apart. A stored empty string is a value, not a missing one.
std::optional<std::string> CredentialStore::get(std::string_view userId, std::string_view key) {
    SqliteStatement select(database_->handle(),
                           "SELECT value FROM credentials WHERE user_id = ?1 AND key = ?2");
    if (!select.bind(1, userId) || !select.bind(2, key)) {
        Log::error(MODULE, "cannot read credential " + std::string(key));
        return std::nullopt;
    }
    switch (select.step()) {
        case SqliteStatement::Step::Row:
            return select.text(0);
        case SqliteStatement::Step::Done:
            return std::nullopt;
        // Leaves the switch for the shared error path below, which adds SQLite's message.
        case SqliteStatement::Step::Failed:
            break;
    }
    Log::error(MODULE,
               "cannot read credential " + std::string(key) + ": " + database_->lastErrorMessage());
    return std::nullopt;
}

bool CredentialStore::set(std::string_view userId, std::string_view key, std::string_view value) {
    // The primary key makes a second set for the same user and key replace the value in a single
    // statement, so no separate lookup is needed. The chain of conditions stops at the first
    // failed bind, and then nothing is written.
    SqliteStatement upsert(database_->handle(),
                           "INSERT INTO credentials (user_id, key, value) VALUES (?1, ?2, ?3)"
                           " ON CONFLICT (user_id, key) DO UPDATE SET value = excluded.value");
    if (upsert.bind(1, userId) && upsert.bind(2, key) && upsert.bind(3, value) && upsert.run()) {
        return true;
    }
    Log::error(MODULE, "cannot store credential " + std::string(key) + ": " +
                           database_->lastErrorMessage());
    return false;
}

// SQLite counts a DELETE that matches no row as a success, so true means the credential is absent
// now, not that it existed before.
bool CredentialStore::remove(std::string_view userId, std::string_view key) {
    SqliteStatement erase(database_->handle(),
                          "DELETE FROM credentials WHERE user_id = ?1 AND key = ?2");
    if (erase.bind(1, userId) && erase.bind(2, key) && erase.run()) {
        return true;
    }
    Log::error(MODULE, "cannot remove credential " + std::string(key) + ": " +
                           database_->lastErrorMessage());
    return false;
}

}  // namespace platform::store
