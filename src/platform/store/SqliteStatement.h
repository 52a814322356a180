// One prepared SQLite statement with bound parameters; every query of the
// stores goes through it, so no value is ever spliced into SQL text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::store {

class SqliteStatement {
public:
    // Check valid() before use; a failed prepare leaves the statement empty.
    SqliteStatement(sqlite3* database, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool valid() const { return statement_ != nullptr; }

    // Parameters are numbered from 1, as in SQLite.
    bool bind(int index, std::string_view text);
    bool bindInteger(int index, int64_t value);
    bool bindReal(int index, double value);

    enum class Step { Row, Done, Failed };
    Step step();
    // Runs a statement that returns no rows.
    bool run() { return step() == Step::Done; }

    // Column readers for the current row, numbered from 0.
    std::optional<std::string> text(int column) const;
    int64_t integer(int column) const;
    double real(int column) const;

    // The SQLite result code of the last failure (SQLITE_OK when none).
    int lastError() const { return lastError_; }

private:
    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
    int lastError_ = 0;
};

}  // namespace platform::store
