/*
 * Wraps one prepared statement from compiling through binding and stepping to reading columns. The
 * constructor prepares it and the destructor finalizes it; in between, each method first tests for
 * a null statement, so a failed prepare shows up as false, Failed or an empty value. Binding and
 * stepping record their result code in lastError_.
 */
#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>

namespace platform::store {

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql) : database_(database) {
    if (database_ == nullptr) {
        lastError_ = SQLITE_MISUSE;
        return;
    }
    // The length is passed, so the view needs no terminator. SQL without any statement, such as an
    // empty text, yields SQLITE_OK and a null statement: valid() is then false though lastError()
    // reports no error.
    lastError_ = sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()),
                                    &statement_, nullptr);
    if (lastError_ != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

bool SqliteStatement::bind(int index, std::string_view text) {
    if (statement_ == nullptr) {
        return false;
    }
    // A null pointer would bind SQL NULL, not an empty text.
    const char* bytes = text.data() == nullptr ? "" : text.data();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before
    // step().
    lastError_ =
        sqlite3_bind_text64(statement_, index, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return lastError_ == SQLITE_OK;
}

bool SqliteStatement::bindInteger(int index, int64_t value) {
    if (statement_ == nullptr) {
        return false;
    }
    lastError_ = sqlite3_bind_int64(statement_, index, value);
    return lastError_ == SQLITE_OK;
}

bool SqliteStatement::bindReal(int index, double value) {
    if (statement_ == nullptr) {
        return false;
    }
    lastError_ = sqlite3_bind_double(statement_, index, value);
    return lastError_ == SQLITE_OK;
}

SqliteStatement::Step SqliteStatement::step() {
    if (statement_ == nullptr) {
        return Step::Failed;
    }
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) {
        lastError_ = SQLITE_OK;
        return Step::Row;
    }
    if (code == SQLITE_DONE) {
        lastError_ = SQLITE_OK;
        return Step::Done;
    }
    lastError_ = code;
    return Step::Failed;
}

std::optional<std::string> SqliteStatement::text(int column) const {
    if (statement_ == nullptr || sqlite3_column_type(statement_, column) == SQLITE_NULL) {
        return std::nullopt;
    }
    // The blob is fetched before the length because fetching may convert the value: an integer 42
    // becomes the text 42 with length 2. An empty value can give a null pointer, hence the ""
    // below.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_blob(statement_, column));
    const int length = sqlite3_column_bytes(statement_, column);
    return std::string(bytes == nullptr ? "" : bytes, static_cast<std::size_t>(length));
}

// SQL NULL also reads as 0 and cannot be told from a stored 0 here.
int64_t SqliteStatement::integer(int column) const {
    return statement_ == nullptr ? 0 : sqlite3_column_int64(statement_, column);
}

double SqliteStatement::real(int column) const {
    return statement_ == nullptr ? 0 : sqlite3_column_double(statement_, column);
}

}  // namespace platform::store
