// Installs the configuration and player-data handlers on a game server:
// "getConfig", "getUserDBInfo", "joinSaloon", "storeUserData", "persistData",
// "levelUp", "resetCooldown", "purchaseUndo" and "purchaseJoker". Each
// request acts on the logged-in player of its connection (a userId parameter
// never reaches another player's data); a changed record is saved to the
// shared SQLite store before the answer goes out.
//
// Hook-up, after the GameServer is built (the store is attached on first use):
//     auto data = server::game::data::PlayerDataService::create();
//     data->install(game);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/game/GameServer.h"
#include "server/game/data/PlayerData.h"
#include "server/game/data/PlayerDataStore.h"
#include "server/game/data/Tuning.h"

namespace server::game::data {

class PlayerDataService {
public:
    struct Options {
        // The answer to "getConfig"; the packaged document when empty.
        std::string configXml;
        // What a player starts with on the first record.
        std::int32_t startCoins = 500;
        std::int32_t startCash = 10;
        // What a verified purchase of the newcomer package ("4000") brings:
        // the package the client shows without the launch parameter.
        std::int32_t newcomerCash = 3;
        std::int32_t newcomerCoins = 7000;
    };

    // The service, or nullptr (logged) when the configuration is no valid document.
    static std::unique_ptr<PlayerDataService> create(Options options);
    static std::unique_ptr<PlayerDataService> create() { return create(Options{}); }

    // The service must outlive the server's handlers.
    void install(GameServer& server);

    const Tuning& tuning() const { return tuning_; }
    const std::string& configXml() const { return options_.configXml; }
    // The player's data, made with the starting balances when the player has none yet.
    std::optional<PlayerData> load(GameServer& server, const Session& session);
    bool save(GameServer& server, const PlayerData& player);
    // Told of every saved record with the server's time (the leaderboard
    // takes the results the server pays from here).
    using SaveListener = std::function<void(const PlayerData&, std::int64_t nowSeconds)>;
    void addSaveListener(SaveListener listener) { saveListeners_.push_back(std::move(listener)); }

private:
    PlayerDataService(Options options, Tuning tuning)
        : options_(std::move(options)), tuning_(std::move(tuning)) {}
    PlayerDataStore* store(GameServer& server);
    void creditPurchases(PlayerDataStore& players, PlayerData& player);

    // Handles one request of a logged-in player, saving the data on an "ok"
    // answer unless the command only reads.
    using Action = std::function<Reply(const nlohmann::json& params, PlayerData& player)>;
    enum class Access { ReadOnly, Changes };
    void add(GameServer& server, const std::string& command, Action action,
             Access access = Access::Changes);

    Options options_;
    Tuning tuning_;
    std::unique_ptr<PlayerDataStore> store_;
    std::vector<SaveListener> saveListeners_;
};

}  // namespace server::game::data
