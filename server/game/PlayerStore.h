// The players of the local servers in SQLite (a file, or ":memory:" for tests),
// shared by the game server and the web API. Every query is a prepared
// statement with bound parameters. The game server's loop and the web API's
// threads share one connection, so each holds lock() while it works on it;
// the game server groups the writes of one turn of its loop into one batch,
// committed with one flush.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/SqliteDatabase.h"

struct sqlite3;

namespace server::game {

struct PlayerRow {
    std::string userId;
    bool guest = false;
    std::int64_t created = 0;
    std::int64_t lastLogin = 0;
    std::int64_t logins = 0;
};

class PlayerStore {
public:
    // The store, or nullptr (logged) when the database cannot be opened.
    // sharedTables are the statements of the tables other services keep in
    // this file, created with the store's own in one transaction.
    static std::unique_ptr<PlayerStore> open(const std::string& path,
                                             const std::vector<std::string>& sharedTables = {});
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    // Creates the player on the first login and counts every login.
    bool recordLogin(const std::string& userId, bool guest, std::int64_t nowSeconds);
    std::optional<PlayerRow> find(const std::string& userId) const;

    // The display name the social network gives a user, recorded by the web
    // API once it has checked the user's token; a guest has none.
    bool recordName(const std::string& userId, const std::string& name);
    std::optional<std::string> nameOf(const std::string& userId) const;

    // For the other services of the local servers, which keep their own tables here.
    sqlite3* handle() const { return database_->handle(); }

    // Exclusive use of the connection. Recursive, so a test on the game
    // server's thread may read the store while a batch is open.
    using Lock = std::unique_lock<std::recursive_mutex>;
    Lock lock() const { return Lock(mutex_); }

    // Writes between beginBatch and commitBatch are one transaction; a write
    // outside a batch commits on its own. Both need lock() held.
    bool beginBatch();
    // True once every write of the batch is safe on disk; false (logged) when
    // the batch was rolled back.
    bool commitBatch();
    bool inBatch() const { return inBatch_; }

private:
    explicit PlayerStore(std::unique_ptr<platform::store::SqliteDatabase> database);
    std::unique_ptr<platform::store::SqliteDatabase> database_;
    mutable std::recursive_mutex mutex_;
    bool inBatch_ = false;
};

}  // namespace server::game
