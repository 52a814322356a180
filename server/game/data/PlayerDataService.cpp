/*
 * Connects the player-data commands to a game server and keeps the players' records in the shared
 * store. create() parses the configuration into a Tuning, and install() registers a handler for
 * each command through add(). A request then passes the session check, load(), which also credits
 * verified purchases, and the action; save() follows when the command may change data and the
 * answer is "ok", and tells the listeners last. Each request works on its own copy of the record,
 * so changes that are not saved are dropped with it.
 */
#include "server/game/data/PlayerDataService.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/debug/Log.h"
#include "server/game/data/DataHandlers.h"
#include "server/game/data/PackagedConfig.h"

namespace server::game::data {
namespace {

constexpr const char* MODULE = "game-data";
constexpr int NEWCOMER_PACKAGE = 4000;

}  // namespace

std::unique_ptr<PlayerDataService> PlayerDataService::create(Options options) {
    if (options.configXml.empty()) {
        options.configXml = std::string(PackagedConfig::xml());
    }
    // Parsed before options is moved away, from the same text getConfig later returns, so the
    // server's tuning and the client's document agree.
    std::optional<Tuning> tuning = Tuning::parse(options.configXml);
    if (!tuning) {
        return nullptr;
    }
    return std::unique_ptr<PlayerDataService>(
        new PlayerDataService(std::move(options), std::move(*tuning)));
}

PlayerDataStore* PlayerDataService::store(GameServer& server) {
    // Attaching waits for the first call that needs the store. While store_ is empty each call
    // tries again; afterwards the same one is reused.
    if (!store_ && server.players() != nullptr) {
        store_ = PlayerDataStore::attach(server.players()->handle());
    }
    return store_.get();
}

std::optional<PlayerData> PlayerDataService::load(GameServer& server, const Session& session) {
    PlayerDataStore* players = store(server);
    if (players == nullptr) {
        return std::nullopt;
    }
    // A social user is shown by the name the social network gave the web API
    // at the last login, a guest by its id.
    std::optional<std::string> socialName = server.players()->nameOf(session.playerId);
    if (std::optional<PlayerData> known = players->find(session.playerId)) {
        // The name is replaced in this copy only and reaches the database with the next save.
        if (socialName) {
            known->userName = *socialName;
        }
        creditPurchases(*players, *known);
        return known;
    }
    PlayerData fresh;
    fresh.userId = session.playerId;
    fresh.userName = socialName.value_or(session.playerId);
    fresh.coins = options_.startCoins;
    fresh.cash = options_.startCash;
    DataHandlers::refresh(fresh, tuning_);
    // The starting level counts as already awarded, so a newcomer's levelUp pays only for levels
    // gained later.
    fresh.awardedLevel = fresh.level;
    // A purchase verified before the player's first record is credited as
    // the record is made, in the same save.
    creditPurchases(*players, fresh);
    // Unless a purchase was credited, the new record is not stored yet; that is left to the
    // caller's save.
    return fresh;
}

// A purchase the web API verified is added to the balance the next time the
// player's record is read, once: the order is marked before the record is saved.
void PlayerDataService::creditPurchases(PlayerDataStore& players, PlayerData& player) {
    bool credited = false;
    for (const auto& purchase : players.pendingCredits(player.userId)) {
        int id = 0;
        try {
            id = std::stoi(purchase.packageId);
        } catch (const std::exception&) {
            // Text that is no number, or one too large for int, becomes 0, which matches no
            // package below, so the balance stays as it is.
            id = 0;
        }
        // Packages are listed from the highest id down, so the index is first minus id: 2005 takes
        // cashPackages[0] and 2003 takes cashPackages[2]. An index beyond the end of a shorter
        // list brings 0.
        const auto award = [&](const std::vector<std::int32_t>& packages, int first) {
            const int index = first - id;
            return index >= 0 && index < static_cast<int>(packages.size())
                       ? packages[static_cast<std::size_t>(index)]
                       : 0;
        };
        if (id == NEWCOMER_PACKAGE) {
            player.cash += options_.newcomerCash;
            player.coins += options_.newcomerCoins;
        } else if (id > 2000 && id <= 2005) {
            player.cash += award(tuning_.cashPackages, 2005);
        } else if (id > 1000 && id <= 1005) {
            player.coins += award(tuning_.coinsPackages, 1005);
        }
        // markCredited() stands left of the || so that it runs for each purchase; with credited
        // first, the orders after the first success would stay unmarked.
        credited = players.markCredited(purchase.orderId) || credited;
    }
    // Saved here because a read-only command does not save afterwards. This goes straight to the
    // store, so the save listeners are not told.
    if (credited && !players.save(player)) {
        platform::debug::Log::error(MODULE, "a credited purchase could not be saved");
    }
}

bool PlayerDataService::save(GameServer& server, const PlayerData& player) {
    // A save from a timer (a bot match starting) is batched like a request's.
    server.joinBatch();
    PlayerDataStore* players = store(server);
    if (players == nullptr || !players->save(player)) {
        return false;
    }
    for (const SaveListener& listener : saveListeners_) {
        listener(player, server.nowSeconds());
    }
    return true;
}

// The handler owns its copy of command and the moved action, since it is called after add() has
// returned.
void PlayerDataService::add(GameServer& server, const std::string& command, Action action,
                            Access access) {
    server.addLobbyHandler(command, [this, command, access, action = std::move(action)](
                                        GameServer& game, const ExtensionRequest& request) {
        const Session* session = game.session(request.connection);
        if (session == nullptr || !session->loggedIn) {
            return std::optional<Reply>(DataHandlers::error("Not logged in."));
        }
        std::optional<PlayerData> player = load(game, *session);
        if (!player) {
            platform::debug::Log::error(MODULE, "no player data for " + command);
            return std::optional<Reply>(DataHandlers::error("Player data unavailable."));
        }
        Reply answer = action(request.params, *player);
        // The save comes before the answer is returned: if it fails, an error replaces the "ok"
        // and the change is lost with the local record. Other answers are passed on without
        // saving.
        if (answer.code == "ok" && access == Access::Changes && !save(game, *player)) {
            return std::optional<Reply>(DataHandlers::error("Player data unavailable."));
        }
        return std::optional<Reply>(std::move(answer));
    });
}

void PlayerDataService::install(GameServer& server) {
    const Tuning& tuning = tuning_;
    // Goes through add() like the others, so even the configuration needs a logged-in player whose
    // data can be loaded.
    add(
        server, "getConfig",
        [this](const nlohmann::json&, PlayerData&) {
            return DataHandlers::getConfig(options_.configXml);
        },
        Access::ReadOnly);
    // Saved although it looks like a read: refresh() may raise the level or open saloons, and a
    // new player's first record can be stored this way.
    add(server, "getUserDBInfo", [&tuning](const nlohmann::json&, PlayerData& player) {
        return DataHandlers::getUserDBInfo(player, tuning);
    });
    add(server, "joinSaloon", [&tuning](const nlohmann::json& params, PlayerData& player) {
        return DataHandlers::joinSaloon(params, player, tuning);
    });
    // Every change is saved as it happens, so these two only confirm.
    add(
        server, "storeUserData", [](const nlohmann::json&, PlayerData&) { return Reply{}; },
        Access::ReadOnly);
    add(
        server, "persistData", [](const nlohmann::json&, PlayerData&) { return Reply{}; },
        Access::ReadOnly);
    add(server, "levelUp", [&tuning](const nlohmann::json&, PlayerData& player) {
        return DataHandlers::levelUp(player, tuning);
    });
    add(server, "resetCooldown", [&tuning](const nlohmann::json& params, PlayerData& player) {
        return DataHandlers::resetCooldown(params, player, tuning);
    });
    add(server, "purchaseUndo", [&tuning](const nlohmann::json&, PlayerData& player) {
        return DataHandlers::purchaseUndo(player, tuning);
    });
    add(server, "purchaseJoker", [&tuning](const nlohmann::json& params, PlayerData& player) {
        return DataHandlers::purchaseJoker(params, player, tuning);
    });
}

}  // namespace server::game::data
