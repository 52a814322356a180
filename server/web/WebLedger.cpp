/*
 * Keeps the web API's records in SQLite tables on a connection that it borrows and does not close.
 * open() creates the tables; after that each method prepares its own short-lived statements, binds
 * its values and turns the step result into a bool, an optional or a result code. Rules such as
 * one credit per order, one token per user and a single secret rest on the tables' keys together
 * with conflict clauses, so callers must tell an ignored insert from a stored one by the result
 * they get.
 */
#include "server/web/WebLedger.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <functional>
#include <vector>

#include "platform/debug/Log.h"
#include "server/common/Digest.h"

namespace server::web {

namespace {

constexpr const char* MODULE = "web-api";

// One prepared statement, finalised when it goes.
class Statement {
public:
    // A failed prepare leaves the statement null: bind() then does nothing and step() returns
    // SQLITE_ERROR, so callers reach their failure branch without a separate test.
    Statement(sqlite3* database, const char* sql) {
        if (sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            platform::debug::Log::error(MODULE,
                                        std::string("cannot prepare: ") + sqlite3_errmsg(database));
            statement_ = nullptr;
        }
    }
    // Finalising a null statement is a no-op in SQLite, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return statement_ != nullptr; }
    Statement& bind(int index, const std::string& text) {
        if (statement_) {
            // SQLITE_TRANSIENT makes SQLite take its own copy, so the bound string may be a
            // temporary.
            sqlite3_bind_text(statement_, index, text.c_str(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
        return *this;
    }
    Statement& bind(int index, std::int64_t value) {
        if (statement_) {
            sqlite3_bind_int64(statement_, index, value);
        }
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return statement_ ? sqlite3_step(statement_) : SQLITE_ERROR; }
    // SQL NULL comes back as an empty string; use isNull() where the two differ. The text is
    // copied because SQLite's pointer dies with the next step or the finalise.
    std::string text(int column) const {
        const unsigned char* value = sqlite3_column_text(statement_, column);
        return value ? reinterpret_cast<const char*>(value) : "";
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// Only a digest of a token is kept, so the database gives no one a token.
std::string tokenDigest(const std::string& token) {
    // Returns lower-case hex, 64 characters for the 32 bytes of SHA-256, or an empty string when
    // hashing fails. Each byte gives its high half first: 0xAF becomes "a" (10) and then "f" (15).
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        return {};
    }
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(digits[digest[i] >> 4]);
        hex.push_back(digits[digest[i] & 0xF]);
    }
    return hex;
}

}  // namespace

// IF NOT EXISTS lets the list run on each open. guest_id may be NULL because mintGuest() fills it
// in a second step, and the CHECK on web_secret allows a single row, with id 1.
std::vector<std::string> WebLedger::schema() {
    return {
        "CREATE TABLE IF NOT EXISTS web_guests ("
        " seq INTEGER PRIMARY KEY AUTOINCREMENT, guest_id TEXT UNIQUE,"
        " created INTEGER NOT NULL, merged_into TEXT, merged_at INTEGER)",
        "CREATE TABLE IF NOT EXISTS web_locales ("
        " user_id TEXT PRIMARY KEY, locale TEXT NOT NULL, country TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS web_purchases ("
        " order_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, package_id TEXT NOT NULL,"
        " platform TEXT NOT NULL, credited_at INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS web_tokens ("
        " user_id TEXT PRIMARY KEY, token_digest TEXT NOT NULL, expires INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS web_secret ("
        " id INTEGER PRIMARY KEY CHECK (id = 1), secret TEXT NOT NULL)",
    };
}

std::unique_ptr<WebLedger> WebLedger::open(sqlite3* database) {
    if (database == nullptr) {
        return nullptr;
    }
    for (const std::string& statement : schema()) {
        char* error = nullptr;
        if (sqlite3_exec(database, statement.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            platform::debug::Log::error(
                MODULE, std::string("cannot create tables: ") + (error ? error : "unknown"));
            // The message was allocated by SQLite and must be released by it; a null pointer is
            // accepted.
            sqlite3_free(error);
            return nullptr;
        }
    }
    return std::unique_ptr<WebLedger>(new WebLedger(database));
}

// Works in two steps because the id is computed from the row number that the insert hands out: row
// 1 becomes guest "900000001". AUTOINCREMENT keeps a row number from being given out twice.
std::optional<std::string> WebLedger::mintGuest(std::int64_t nowSeconds) {
    Statement insert(database_, "INSERT INTO web_guests (created) VALUES (?1)");
    insert.bind(1, nowSeconds);
    if (insert.step() != SQLITE_DONE) {
        return std::nullopt;
    }
    // This is the last insert of the whole connection, so no other insert may come between the two
    // calls.
    std::int64_t seq = sqlite3_last_insert_rowid(database_);
    // Guest ids are numbers well away from the social network's ids.
    std::string id = std::to_string(900000000 + seq);
    Statement name(database_, "UPDATE web_guests SET guest_id = ?1 WHERE seq = ?2");
    name.bind(1, id).bind(2, seq);
    if (name.step() != SQLITE_DONE) {
        return std::nullopt;
    }
    return id;
}

bool WebLedger::isActiveGuest(const std::string& guestId) const {
    Statement query(database_,
                    "SELECT 1 FROM web_guests WHERE guest_id = ?1 AND merged_into IS NULL");
    query.bind(1, guestId);
    return query.step() == SQLITE_ROW;
}

// A query that finishes without a row means an unknown guest; any code other than a row or the end
// is a database error. The two are kept apart so that a failing database does not look like a
// wrong id.
MergeResult WebLedger::merge(const std::string& guestId, const std::string& socialId,
                             std::int64_t nowSeconds) {
    Statement query(database_, "SELECT merged_into FROM web_guests WHERE guest_id = ?1");
    query.bind(1, guestId);
    int step = query.step();
    if (step == SQLITE_DONE) {
        return MergeResult::UnknownGuest;
    }
    if (step != SQLITE_ROW) {
        return MergeResult::Failed;
    }
    if (!query.isNull(0)) {
        return MergeResult::AlreadyMerged;
    }
    // The condition on merged_into is repeated so that a merge made by another connection since
    // the query is not overwritten. The update then changes no row, and the result is Failed.
    Statement update(database_,
                     "UPDATE web_guests SET merged_into = ?1, merged_at = ?2"
                     " WHERE guest_id = ?3 AND merged_into IS NULL");
    update.bind(1, socialId).bind(2, nowSeconds).bind(3, guestId);
    if (update.step() != SQLITE_DONE || sqlite3_changes(database_) != 1) {
        return MergeResult::Failed;
    }
    return MergeResult::Merged;
}

// An unknown guest, an unmerged guest and a failed query all give nothing.
std::optional<std::string> WebLedger::mergedInto(const std::string& guestId) const {
    Statement query(database_, "SELECT merged_into FROM web_guests WHERE guest_id = ?1");
    query.bind(1, guestId);
    if (query.step() != SQLITE_ROW || query.isNull(0)) {
        return std::nullopt;
    }
    return query.text(0);
}

std::optional<std::string> WebLedger::locale(const std::string& userId) const {
    Statement query(database_, "SELECT locale FROM web_locales WHERE user_id = ?1");
    query.bind(1, userId);
    if (query.step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return query.text(0);
}

bool WebLedger::setLocale(const std::string& userId, const std::string& locale,
                          const std::string& country) {
    Statement upsert(database_,
                     "INSERT INTO web_locales (user_id, locale, country) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT(user_id) DO UPDATE SET locale = ?2, country = ?3");
    upsert.bind(1, userId).bind(2, locale).bind(3, country);
    return upsert.step() == SQLITE_DONE;
}

// The primary key on order_id decides who is credited. If u1 records order A the result is
// Credited; u1 again gets AlreadyCredited, and u2 with the same order gets OrderOfAnotherUser.
PurchaseResult WebLedger::recordPurchase(const PurchaseRow& purchase, std::int64_t nowSeconds) {
    Statement insert(database_,
                     "INSERT OR IGNORE INTO web_purchases"
                     " (order_id, user_id, package_id, platform, credited_at)"
                     " VALUES (?1, ?2, ?3, ?4, ?5)");
    insert.bind(1, purchase.orderId)
        .bind(2, purchase.userId)
        .bind(3, purchase.packageId)
        .bind(4, purchase.platform)
        .bind(5, nowSeconds);
    if (insert.step() != SQLITE_DONE) {
        return PurchaseResult::Failed;
    }
    // An ignored insert also ends in SQLITE_DONE, so the change count is what shows whether the
    // row is new.
    if (sqlite3_changes(database_) == 1) {
        return PurchaseResult::Credited;
    }
    Statement owner(database_, "SELECT user_id FROM web_purchases WHERE order_id = ?1");
    owner.bind(1, purchase.orderId);
    if (owner.step() != SQLITE_ROW) {
        return PurchaseResult::Failed;
    }
    return owner.text(0) == purchase.userId ? PurchaseResult::AlreadyCredited
                                            : PurchaseResult::OrderOfAnotherUser;
}

int WebLedger::purchaseCount(const std::string& userId) const {
    Statement query(database_, "SELECT COUNT(*) FROM web_purchases WHERE user_id = ?1");
    query.bind(1, userId);
    return query.step() == SQLITE_ROW ? static_cast<int>(query.integer(0)) : 0;
}

// Each user has one row, so a new token replaces the last one and its expiry. A failed digest
// stores nothing, which leaves the earlier token in force.
bool WebLedger::recordToken(const std::string& userId, const std::string& token,
                            std::int64_t expiresSeconds) {
    const std::string digest = tokenDigest(token);
    if (digest.empty()) {
        return false;
    }
    Statement upsert(database_,
                     "INSERT INTO web_tokens (user_id, token_digest, expires) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT(user_id) DO UPDATE SET token_digest = ?2, expires = ?3");
    upsert.bind(1, userId).bind(2, digest).bind(3, expiresSeconds);
    return upsert.step() == SQLITE_DONE;
}

// The expiry second itself is already too late: a token with expires 100 passes at 99 and fails at
// 100. The stored value is a digest, so the offered token is hashed before the comparison.
bool WebLedger::tokenIsCurrent(const std::string& userId, const std::string& token,
                               std::int64_t nowSeconds) const {
    Statement query(database_, "SELECT token_digest, expires FROM web_tokens WHERE user_id = ?1");
    query.bind(1, userId);
    if (query.step() != SQLITE_ROW) {
        return false;
    }
    const std::string digest = tokenDigest(token);
    return !digest.empty() && query.integer(1) > nowSeconds &&
           common::Digest::equalConstantTime(query.text(0), digest);
}

std::optional<std::string> WebLedger::servicesSecret() {
    Statement query(database_, "SELECT secret FROM web_secret WHERE id = 1");
    if (query.step() == SQLITE_ROW && !query.text(0).empty()) {
        return query.text(0);
    }
    // 16 random bytes become 32 hex characters.
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        return std::nullopt;
    }
    static const char* digits = "0123456789abcdef";
    std::string secret;
    for (const unsigned char b : bytes) {
        secret.push_back(digits[b >> 4]);
        secret.push_back(digits[b & 0xF]);
    }
    // The fixed id 1 makes a second insert collide, and OR IGNORE keeps the row that is there, so
    // passwords already derived from it stay valid.
    Statement insert(database_, "INSERT OR IGNORE INTO web_secret (id, secret) VALUES (1, ?1)");
    insert.bind(1, secret);
    if (insert.step() != SQLITE_DONE) {
        return std::nullopt;
    }
    // Another connection may have made it first; its secret is the one.
    Statement again(database_, "SELECT secret FROM web_secret WHERE id = 1");
    if (again.step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return again.text(0);
}

}  // namespace server::web
