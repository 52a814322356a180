// An SQLite connection for the local stores. Opening a file that is not a
// database, or is damaged, moves it aside (to "<file>.corrupt-N") and starts a
// fresh one, so what was there is kept for inspection and never overwritten.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace platform::store {

class SqliteDatabase {
public:
    enum class Journal { WriteAhead, Rollback };

    struct Options {
        Journal journal = Journal::WriteAhead;
        // Permissions of a file created here, and of missing parent folders.
        // With ownerOnly an existing file or folder with wider permissions is
        // narrowed to the owner.
        bool ownerOnly = false;
        // Missing parent folders are made; without it a missing folder is a
        // failure to open.
        bool createFolders = true;
        // Statements run on every open (CREATE TABLE IF NOT EXISTS ...), all
        // in one transaction.
        std::vector<std::string> schema;
        // Module name for the log lines.
        std::string logModule = "store";
    };

    // Null when the file cannot be opened at all (no permission, locked by
    // another process); the reason is logged.
    static std::unique_ptr<SqliteDatabase> open(const std::filesystem::path& path,
                                                const Options& options);
    static std::unique_ptr<SqliteDatabase> openInMemory(const Options& options);
    // For a store that must always work: the file's database or, when the file
    // cannot be used at all, an in-memory one for this run (logged as
    // fallbackNotice). Aborts only when not even memory can be had.
    static std::unique_ptr<SqliteDatabase> openOrInMemory(const std::filesystem::path& path,
                                                          const Options& options,
                                                          std::string_view fallbackNotice);
    static std::unique_ptr<SqliteDatabase> openInMemoryOrAbort(const Options& options);

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    sqlite3* handle() const { return database_; }
    bool inMemory() const { return path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    // Where a damaged file found at open was moved, if one was.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

    // Runs fixed SQL without parameters (pragmas, schema, transaction control).
    bool execute(std::string_view sql);
    std::string lastErrorMessage() const;

private:
    SqliteDatabase(sqlite3* database, std::filesystem::path path);

    sqlite3* database_;
    std::filesystem::path path_;
    std::optional<std::filesystem::path> movedAside_;
};

}  // namespace platform::store
