// The players of the local servers in SQLite (a file, or ":memory:" for tests),
// shared by the game server and the web API. Every query is a prepared
// statement with bound parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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
    static std::unique_ptr<PlayerStore> open(const std::string& path);
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    // Creates the player on the first login and counts every login.
    bool recordLogin(const std::string& userId, bool guest, std::int64_t nowSeconds);
    std::optional<PlayerRow> find(const std::string& userId) const;

    // For the other services of the local servers, which keep their own tables here.
    sqlite3* handle() const { return database_->handle(); }

  private:
    explicit PlayerStore(std::unique_ptr<platform::store::SqliteDatabase> database);
    std::unique_ptr<platform::store::SqliteDatabase> database_;
};

}  // namespace server::game
