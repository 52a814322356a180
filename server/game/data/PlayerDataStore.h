// The players' game data in the local servers' shared SQLite database (the
// table player_data beside the player store's own table), so that a balance
// charged here shows up in every later record and survives a restart. Every
// query is a prepared statement with bound parameters.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/game/data/PlayerData.h"

struct sqlite3;

namespace server::game::data {

class PlayerDataStore {
public:
    // The store over an open database, creating its table; nullptr (logged) on failure.
    // The database stays the caller's.
    static std::unique_ptr<PlayerDataStore> attach(sqlite3* database);
    // Its tables, which the player store may create when it opens.
    static std::vector<std::string> schema();

    std::optional<PlayerData> find(const std::string& userId) const;
    bool save(const PlayerData& player);

    // Purchases the web API verified for the user (its table in the shared
    // database) that have not been added to the player's balance yet.
    struct PendingCredit {
        std::string orderId;
        std::string packageId;
    };
    std::vector<PendingCredit> pendingCredits(const std::string& userId) const;
    bool markCredited(const std::string& orderId);

private:
    explicit PlayerDataStore(sqlite3* database) : database_(database) {}
    sqlite3* database_;  // not owned
};

}  // namespace server::game::data
