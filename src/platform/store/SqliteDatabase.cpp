#include "platform/store/SqliteDatabase.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/debug/Log.h"
#include "platform/store/SqliteStatement.h"

namespace platform::store {
namespace {

namespace fs = std::filesystem;
using platform::debug::Log;

constexpr mode_t OWNER_FILE = 0600;
constexpr mode_t OWNER_FOLDER = 0700;

// Damaged is the one outcome that lets open move the file. A busy or unreadable file must come
// back as Failed, or a healthy store would be put aside.
enum class Probe { Ok, Damaged, Failed };

// Works from the top down: for a/b/c with only a present, the call for a/b runs first and makes
// it, then c is made. An empty path ends the recursion; a bare file name or the parent of a
// relative folder gives one.
bool makeFolders(const fs::path& folder, bool ownerOnly, const std::string& module) {
    if (folder.empty()) {
        return true;
    }
    std::error_code error;
    if (!fs::exists(folder, error)) {
        if (!makeFolders(folder.parent_path(), ownerOnly, module)) {
            return false;
        }
        // Another process may create the folder between the check and mkdir, so EEXIST counts as
        // success. The umask still cuts down 0777.
        if (::mkdir(folder.c_str(), ownerOnly ? OWNER_FOLDER : 0777) != 0 && errno != EEXIST) {
            Log::error(module,
                       "cannot create folder " + folder.string() + ": " + std::strerror(errno));
            return false;
        }
    }
    return true;
}

// Narrows an existing file or folder we own to owner-only access.
void narrow(const fs::path& path, mode_t wanted, const std::string& module) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || info.st_uid != ::geteuid()) {
        return;
    }
    // 077 covers the group and other bits: 0644 gives 044 and is narrowed, 0600 gives 0 and is
    // left alone. A failed chmod is logged and opening goes on.
    if ((info.st_mode & 077) != 0 && ::chmod(path.c_str(), wanted) != 0) {
        Log::warn(module, "cannot narrow the permissions of " + path.string());
    }
}

// Creates the file with owner-only permissions before SQLite sees it, so that
// it never exists readable by others, even for a moment.
bool precreateOwnerOnly(const fs::path& path, const std::string& module) {
    // Without O_EXCL an existing file is opened with its content untouched; O_NOFOLLOW refuses a
    // symbolic link as the last path component.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, OWNER_FILE);
    if (fd < 0) {
        Log::error(module, "cannot create " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    // The mode given to open applies to new files alone, so an existing one with wider access is
    // narrowed here, through the descriptor and thus on the very file that was opened.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0) {
        ::fchmod(fd, OWNER_FILE);
    }
    ::close(fd);
    return true;
}

// Extended codes carry the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff is 11, SQLITE_CORRUPT.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Probe prepare(sqlite3* database, const SqliteDatabase::Options& options, bool inMemory,
              std::string& reason) {
    // Runs one statement to its end and sorts a failure into damage or other. The statement is
    // finalized on return, which open relies on when it closes the connection after a failed
    // probe.
    auto run = [&](std::string_view sql, std::string* firstColumn) {
        SqliteStatement statement(database, sql);
        if (!statement.valid()) {
            reason = sqlite3_errmsg(database);
            return isDamage(statement.lastError()) ? Probe::Damaged : Probe::Failed;
        }
        SqliteStatement::Step step;
        while ((step = statement.step()) == SqliteStatement::Step::Row) {
            // quick_check gives a single row "ok" or a row per problem; the first text is kept and
            // later rows are stepped over.
            if (firstColumn != nullptr && firstColumn->empty()) {
                *firstColumn = statement.text(0).value_or("");
            }
        }
        if (step == SqliteStatement::Step::Failed) {
            reason = sqlite3_errmsg(database);
            return isDamage(statement.lastError()) ? Probe::Damaged : Probe::Failed;
        }
        return Probe::Ok;
    };

    Probe probe = Probe::Ok;
    if (!inMemory) {
        const char* journal = options.journal == SqliteDatabase::Journal::WriteAhead
                                  ? "PRAGMA journal_mode=WAL"
                                  : "PRAGMA journal_mode=DELETE";
        // SQLite may not have read the file while opening it, so content that is not a database
        // can first show up here.
        if ((probe = run(journal, nullptr)) != Probe::Ok) {
            return probe;
        }
        // FULL: a flush that returned has reached the disk, not only the
        // operating system's cache.
        if ((probe = run("PRAGMA synchronous=FULL", nullptr)) != Probe::Ok) {
            return probe;
        }
        std::string verdict;
        if ((probe = run("PRAGMA quick_check", &verdict)) != Probe::Ok) {
            return probe;
        }
        if (verdict != "ok") {
            reason = "integrity check failed: " + verdict;
            return Probe::Damaged;
        }
    }
    if (options.schema.empty()) {
        return Probe::Ok;
    }
    // One transaction for the whole schema: a new file gets one flush for
    // all its tables, where each statement on its own would commit (and
    // flush) by itself.
    if ((probe = run("BEGIN", nullptr)) != Probe::Ok) {
        return probe;
    }
    // Each entry must hold one statement, since SqliteStatement compiles the first and ignores
    // text after it.
    for (const std::string& sql : options.schema) {
        if ((probe = run(sql, nullptr)) != Probe::Ok) {
            sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
            return probe;
        }
    }
    // A failed COMMIT, for instance on a busy file, can leave the transaction open, so it is
    // rolled back.
    if ((probe = run("COMMIT", nullptr)) != Probe::Ok) {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return probe;
}

// Takes the first free name, so earlier copies stay: with .corrupt-1 present the file becomes
// .corrupt-2 and its -wal file .corrupt-2-wal, the name SQLite expects beside the moved file. The
// connection must be closed first.
std::optional<fs::path> moveAside(const fs::path& path, const std::string& module) {
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        fs::path target = path;
        target += ".corrupt-" + std::to_string(n);
        if (fs::exists(target, error)) {
            continue;
        }
        if (std::rename(path.c_str(), target.c_str()) != 0) {
            Log::error(module, "cannot move " + path.string() + " aside: " + std::strerror(errno));
            return std::nullopt;
        }
        // The journal files belong to the damaged file; they go with it so the
        // fresh database does not try to replay them.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            fs::path companion = path;
            companion += suffix;
            if (fs::exists(companion, error)) {
                fs::path moved = target;
                moved += suffix;
                std::rename(companion.c_str(), moved.c_str());
            }
        }
        return target;
    }
    Log::error(module, "too many damaged copies beside " + path.string());
    return std::nullopt;
}

sqlite3* openConnection(const fs::path& path, const std::string& module) {
    sqlite3* database = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    const int code = sqlite3_open_v2(path.c_str(), &database, flags, nullptr);
    // SQLite can hand back a connection even when opening fails; it holds the message and must
    // still be closed. Closing a null one does nothing.
    if (code != SQLITE_OK) {
        Log::error(module, "cannot open " + path.string() + ": " +
                               (database ? sqlite3_errmsg(database) : sqlite3_errstr(code)));
        sqlite3_close(database);
        return nullptr;
    }
    sqlite3_extended_result_codes(database, 1);
    // Another running copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(database, 2000);
    return database;
}

}  // namespace

// Takes over the connection. An empty path marks an in-memory database, which is what inMemory()
// tests.
SqliteDatabase::SqliteDatabase(sqlite3* database, std::filesystem::path path)
    : database_(database), path_(std::move(path)) {}

SqliteDatabase::~SqliteDatabase() {
    // sqlite3_close refuses while a statement is unfinalized, so every SqliteStatement on this
    // connection must be gone before.
    sqlite3_close(database_);
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::filesystem::path& path,
                                                     const Options& options) {
    const std::string& module = options.logModule;
    if (options.createFolders && !makeFolders(path.parent_path(), options.ownerOnly, module)) {
        return nullptr;
    }
    if (options.ownerOnly && !path.parent_path().empty()) {
        narrow(path.parent_path(), OWNER_FOLDER, module);
    }
    std::optional<fs::path> movedAside;
    // The second attempt runs after a damaged file was moved away. Should the new one be damaged
    // too, open gives up instead of moving files again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (options.ownerOnly && !precreateOwnerOnly(path, module)) {
            return nullptr;
        }
        sqlite3* database = openConnection(path, module);
        if (database == nullptr) {
            return nullptr;
        }
        std::string reason;
        const Probe probe = prepare(database, options, false, reason);
        if (probe == Probe::Ok) {
            std::unique_ptr<SqliteDatabase> opened(new SqliteDatabase(database, path));
            opened->movedAside_ = std::move(movedAside);
            return opened;
        }
        sqlite3_close(database);
        if (probe == Probe::Failed || attempt > 0) {
            Log::error(module, "cannot use " + path.string() + ": " + reason);
            return nullptr;
        }
        Log::error(module, path.string() + " is damaged (" + reason +
                               "); moving it aside and starting afresh");
        movedAside = moveAside(path, module);
        if (!movedAside) {
            return nullptr;
        }
        Log::warn(module, "damaged store kept as " + movedAside->string());
    }
    return nullptr;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::openInMemory(const Options& options) {
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(":memory:", &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(database);
        return nullptr;
    }
    sqlite3_extended_result_codes(database, 1);
    std::string reason;
    // The schema runs here too, so callers find the same tables in either kind of database.
    if (prepare(database, options, true, reason) != Probe::Ok) {
        Log::error(options.logModule, "cannot prepare an in-memory store: " + reason);
        sqlite3_close(database);
        return nullptr;
    }
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(database, {}));
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::openOrInMemory(const std::filesystem::path& path,
                                                               const Options& options,
                                                               std::string_view fallbackNotice) {
    auto database = open(path, options);
    if (!database) {
        Log::error(options.logModule, std::string(fallbackNotice));
        database = openInMemoryOrAbort(options);
    }
    return database;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::openInMemoryOrAbort(const Options& options) {
    auto database = openInMemory(options);
    // Only an exhausted process fails here; nothing could be stored at all.
    if (!database) {
        std::abort();
    }
    return database;
}

bool SqliteDatabase::execute(std::string_view sql) {
    SqliteStatement statement(database_, sql);
    if (!statement.valid()) {
        return false;
    }
    SqliteStatement::Step step;
    while ((step = statement.step()) == SqliteStatement::Step::Row) {
    }
    return step == SqliteStatement::Step::Done;
}

std::string SqliteDatabase::lastErrorMessage() const {
    return sqlite3_errmsg(database_);
}

}  // namespace platform::store
