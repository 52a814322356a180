/*
 * Stores named JSON objects as text, one row per name, in an SQLite database. load turns every
 * kind of failure into an empty object, so callers can always fall back on their defaults, while
 * save reports failure and aims to leave the previous content in place. Both apply the same size
 * limit.
 */
#include "platform/store/LocalStore.h"

#include <string>

#include "platform/codec/Json.h"
#include "platform/debug/Log.h"
#include "platform/store/SqliteStatement.h"

namespace platform::store {
namespace {

using platform::debug::Log;

constexpr const char* MODULE = "store";

SqliteDatabase::Options options() {
    SqliteDatabase::Options options;
    options.journal = SqliteDatabase::Journal::WriteAhead;
    options.schema = {
        "CREATE TABLE IF NOT EXISTS local_objects ("
        " name TEXT PRIMARY KEY NOT NULL,"
        " data TEXT NOT NULL) WITHOUT ROWID",
    };
    options.logModule = MODULE;
    return options;
}

}  // namespace

LocalStore::LocalStore(std::unique_ptr<SqliteDatabase> database) : database_(std::move(database)) {}

// When the file can't be opened the store works in memory instead, so saves still succeed but
// don't outlive the run.
std::unique_ptr<LocalStore> LocalStore::openFile(const std::filesystem::path& file) {
    auto database = SqliteDatabase::openOrInMemory(
        file, options(),
        "local store " + file.string() + " unavailable; keeping the data in memory for this run");
    return std::unique_ptr<LocalStore>(new LocalStore(std::move(database)));
}

std::unique_ptr<LocalStore> LocalStore::openInMemory() {
    return std::unique_ptr<LocalStore>(
        new LocalStore(SqliteDatabase::openInMemoryOrAbort(options())));
}

// A name never saved gives an empty object silently, while a failed read or damaged data is logged
// as well. The stored row is not changed in any of these cases.
nlohmann::json LocalStore::load(std::string_view name) {
    const std::string label(name);
    SqliteStatement select(database_->handle(), "SELECT data FROM local_objects WHERE name = ?1");
    if (!select.bind(1, name)) {
        Log::error(MODULE, "cannot read object " + label + ": " + database_->lastErrorMessage());
        return nlohmann::json::object();
    }
    const SqliteStatement::Step step = select.step();
    if (step == SqliteStatement::Step::Done) {
        return nlohmann::json::object();
    }
    if (step == SqliteStatement::Step::Failed) {
        Log::error(MODULE, "cannot read object " + label + ": " + database_->lastErrorMessage() +
                               "; using defaults");
        return nlohmann::json::object();
    }
    // A NULL column becomes an empty text and goes through the same parsing check as other
    // content.
    const std::string text = select.text(0).value_or("");
    auto parsed =
        platform::codec::Json::parse(text, {.maxBytes = MAX_OBJECT_BYTES, .maxDepth = 64});
    if (!parsed) {
        Log::error(MODULE,
                   "object " + label + " is damaged (" + parsed.error() + "); using defaults");
        return nlohmann::json::object();
    }
    // Valid JSON such as an array or a number is turned down too, so the result is always an
    // object.
    if (!parsed.value().is_object()) {
        Log::error(MODULE, "object " + label + " is not an object; using defaults");
        return nlohmann::json::object();
    }
    return std::move(parsed).value();
}

bool LocalStore::save(std::string_view name, const nlohmann::json& object) {
    const std::string label(name);
    const std::string text = platform::codec::Json::stringify(object);
    // A text of exactly MAX_OBJECT_BYTES is still written.
    if (text.size() > MAX_OBJECT_BYTES) {
        // It could never be loaded again; keep the previous content instead.
        Log::error(MODULE, "object " + label + " of " + std::to_string(text.size()) +
                               " bytes is over the limit; not written");
        return false;
    }
    // IMMEDIATE takes the write lock at the start, so a competing writer makes this line fail
    // before anything has been changed.
    if (!database_->execute("BEGIN IMMEDIATE")) {
        Log::error(MODULE, "cannot write object " + label + ": " + database_->lastErrorMessage());
        return false;
    }
    bool written = false;
    {
        // The inner block ends the statement's lifetime before COMMIT or ROLLBACK is run.
        SqliteStatement upsert(database_->handle(),
                               "INSERT INTO local_objects (name, data) VALUES (?1, ?2)"
                               " ON CONFLICT (name) DO UPDATE SET data = excluded.data");
        // Evaluation stops at the first failure, so the row is never written with a parameter left
        // unbound.
        written = upsert.bind(1, name) && upsert.bind(2, text) && upsert.run();
    }
    if (!written || !database_->execute("COMMIT")) {
        // The message is read before ROLLBACK, because that call would replace SQLite's last error
        // with its own outcome.
        Log::error(MODULE, "cannot write object " + label + ": " + database_->lastErrorMessage());
        // This also covers a failed COMMIT, which can leave the transaction open and make the next
        // BEGIN fail.
        database_->execute("ROLLBACK");
        return false;
    }
    return true;
}

}  // namespace platform::store
