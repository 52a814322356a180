/*
 * Builds the servers of a test in one constructor, each on what the one before it provides. The
 * game server comes first with its player data, and the optional services install on it before it
 * starts. The relay, leaderboard and promo servers then start and leave their addresses in the web
 * API's configuration, which is why the web API is built after them. Work on the game server's
 * side advances only when the test calls poll(). The query methods scan the servers' journals
 * afresh at each call, so they show what has been handled up to then.
 */
#include "support/LocalServers.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/match/MatchService.h"
#include "server/game/presence/PresenceService.h"
#include "server/game/tournament/TournamentService.h"
#include "server/leaderboard/LeaderboardServer.h"
#include "server/leaderboard/LeaderboardStore.h"
#include "server/promo/PromoServer.h"
#include "server/relay/RelayServer.h"
#include "server/store/SandboxStore.h"
#include "server/web/SandboxSocialNetwork.h"
#include "server/web/WebApiServer.h"
#include "server/web/WebCredentials.h"

namespace test_support {

using nlohmann::json;

// The parser throws on a file that is missing or malformed, so a test stops here instead of
// running on empty settings.
json developmentSettings() {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/config/settings.json");
    return json::parse(file);
}

namespace {

// The users of the sandbox social network; none when its file does not read.
std::vector<server::web::SandboxUser> sandboxSocialUsers() {
    return server::web::SandboxSocialNetwork::loadUsers(std::string(GAME_SOURCE_DIR) +
                                                        "/config/sandbox_social.json")
        .value_or(std::vector<server::web::SandboxUser>{});
}

}  // namespace

SandboxPictureServer::SandboxPictureServer() {
    server::web::WebApiConfig config;
    config.secretKey = developmentSettings().at("SECRET_KEY").get<std::string>();
    config.limits.threads = 1;
    config.sandboxUsers = sandboxSocialUsers();
    server_ = std::make_unique<server::web::WebApiServer>(std::move(config));
    // Port 0 asks for a free port, and start gives back the one it got. A failed start leaves port
    // at 0.
    port = server_->start(0).value_or(0);
}

SandboxPictureServer::~SandboxPictureServer() {
    server_->stop();
}

// Joins the server's social path, the user's id and "/picture", the same form LocalServers gives
// its presence service. The id is not checked against the known users.
std::string SandboxPictureServer::pictureOf(const std::string& userId) const {
    return server_->socialPath() + "/" + userId + "/picture";
}

// Several callbacks below capture this and look up their service when they are called, so the
// object has to stay at its address; the deleted copy operations keep it there.
LocalServers::LocalServers(LocalServerOptions options) {
    const json settings = developmentSettings();
    server::game::GameServerConfig config;
    config.loginSalt = settings.at("gameServerSalt").get<std::string>();
    config.seed = 7;
    if (options.nowSeconds) {
        config.nowSeconds = options.nowSeconds;
    }
    // Runs after the salt, seed and clock are set, so a test can override any of them, and before
    // the configuration is moved into the server.
    if (options.adjustGame) {
        options.adjustGame(config);
    }
    game = std::make_unique<server::game::GameServer>(io, std::move(config));
    server::game::data::PlayerDataService::Options dataOptions;
    // The test is for presence, not value: a startCash of 0 is passed on, and only an empty
    // optional keeps the service's own amount.
    if (options.startCash) {
        dataOptions.startCash = *options.startCash;
    }
    dataOptions.configXml = options.configXml;
    data = server::game::data::PlayerDataService::create(dataOptions);
    data->install(*game);
    // The challenges of the social network open their direct games through the matching.
    if (options.matching || options.tournaments || options.socialNetwork) {
        // Both the tournaments and the presence service below dereference matches, so either
        // option brings the matching in even when matching itself is false.
        server::game::match::MatchService::Options matchOptions;
        if (options.botWait) {
            matchOptions.botWait = *options.botWait;
        }
        matches = server::game::match::MatchService::create(io, *data, matchOptions);
        matches->install(*game);
    }
    if (options.tournaments) {
        tournaments = server::game::tournament::TournamentService::create(*data);
        tournaments->install(*game);
        matches->setGameStarter("tournament",
                                [this](server::game::GameServer& server,
                                       const server::game::ExtensionRequest& request) {
                                    return tournaments->startGame(server, request);
                                });
        matches->setResultTaker(
            [this](server::game::GameServer& server, const server::game::ExtensionRequest& request,
                   bool won) { return tournaments->result(server, request, won); });
    }
    // Declared outside the block because the web API's configuration takes the list further down.
    // Without socialNetwork it stays empty there.
    std::vector<server::web::SandboxUser> socialUsers;
    if (options.socialNetwork) {
        socialUsers = sandboxSocialUsers();
        std::map<std::string, std::vector<std::string>> friendLists;
        for (const auto& user : socialUsers) {
            // Keyed by user id, so user "10001" with friend "10002" gives friendLists["10001"] =
            // {"10002"}. Should an id occur twice, the later entry replaces the earlier.
            friendLists[user.id] = user.friends;
        }
        server::game::presence::PresenceService::Options presenceOptions;
        presenceOptions.friendsOf = server::game::presence::PresenceService::fromLists(friendLists);
        // The pictures the web API serves, once it has started.
        presenceOptions.pictureOf = [this](const std::string& playerId) {
            // web is still null when this is captured, so it is read at each call; until the web
            // API is built the answer is an empty string.
            return web ? web->socialPath() + "/" + playerId + "/picture" : std::string();
        };
        presence = std::make_unique<server::game::presence::PresenceService>(
            std::move(presenceOptions), *matches);
        presence->install(*game);
    }
    // Starts after the services above are installed and before the web API's configuration, which
    // copies gamePort into its server list.
    gamePort = game->start(0).value_or(0);
    if (options.returningGuest) {
        game->players()->recordLogin(RETURNING_GUEST, true, 0);
    }

    server::web::WebApiConfig webConfig;
    if (options.relay) {
        credentials = server::web::WebCredentials::open(*game->players(), {});
        relay = std::make_unique<server::relay::RelayServer>(*credentials);
        relayPort = relay->start(0).value_or(0);
        // This assignment replaces the whole collection, so it has to come before the leaderboard
        // and promo blocks add their own addresses to it.
        webConfig.endpoints = relay->endpoints();
    }
    if (options.leaderboard) {
        boards = server::leaderboard::LeaderboardStore::attach(*game->players());
        // Every save of a player's data goes to the board with the player's current wins and
        // coins, not the change since the last save.
        data->addSaveListener(
            [this](const server::game::data::PlayerData& player, std::int64_t now) {
                boards->record(player.userId, player.userName, player.language,
                               static_cast<std::int64_t>(player.wins), player.coins, now);
            });
        server::leaderboard::LeaderboardConfig boardConfig;
        boardConfig.store = boards.get();
        boardConfig.nowSeconds = options.nowSeconds;
        leaderboard =
            std::make_unique<server::leaderboard::LeaderboardServer>(std::move(boardConfig));
        leaderboard->start(0);
        for (const auto& [key, address] : leaderboard->endpoints()) {
            webConfig.endpoints.emplace(key, address);
        }
    }
    if (options.promo) {
        promo = std::make_unique<server::promo::PromoServer>();
        promo->start(0);
        for (const auto& [key, address] : promo->endpoints()) {
            webConfig.endpoints.emplace(key, address);
        }
    }
    webConfig.secretKey = settings.at("SECRET_KEY").get<std::string>();
    webConfig.storePublicKey = settings.at("ANDROID_PUBLIC_KEY").get<std::string>();
    webConfig.gameServers = {"127.0.0.1:" + std::to_string(gamePort)};
    webConfig.players = game->players();
    webConfig.limits.threads = 1;
    webConfig.dictionaryFolder = std::filesystem::path(GAME_SOURCE_DIR) / "assets" / "locales";
    webConfig.newcomerOffer = options.newcomerOffer;
    webConfig.developerUsers = options.developerUsers;
    webConfig.sandboxUsers = std::move(socialUsers);
    web = std::make_unique<server::web::WebApiServer>(std::move(webConfig));
    webPort = web->start(0).value_or(0);

    if (options.store) {
        std::optional<server::store::SandboxStoreData> storeData =
            server::store::SandboxStoreData::load(std::string(GAME_SOURCE_DIR) +
                                                  "/config/sandbox_store.json");
        server::store::SandboxStoreConfig storeConfig;
        // If the file does not load, the store still starts, with the key and accounts its
        // configuration has by default.
        if (storeData) {
            storeConfig.signingKey = storeData->signingKey;
            storeConfig.accounts = storeData->accounts;
        }
        store = std::make_unique<server::store::SandboxStore>(std::move(storeConfig));
        store->start(0);
    }
}

// Stops the servers in the reverse of their starting order. The web API is built whatever the
// options, so it alone needs no null check. The members then go in reverse order of declaration,
// which leaves io, declared first, until everything built on it is gone.
LocalServers::~LocalServers() {
    if (store) {
        store->stop();
    }
    web->stop();
    if (promo) {
        promo->stop();
    }
    if (leaderboard) {
        leaderboard->stop();
    }
    if (relay) {
        relay->stop();
    }
}

void LocalServers::poll() {
    io.poll();
    // Once poll() runs out of work the io_context counts as stopped, and later polls would return
    // without running anything. restart() clears that state for the next round.
    io.restart();
}

// Keeps the journal's order and its repeats, and leaves out entries that carry no command.
std::vector<std::string> LocalServers::commands() const {
    std::vector<std::string> out;
    for (const auto& entry : game->journal().entries()) {
        if (!entry.command.empty()) {
            out.push_back(entry.command);
        }
    }
    return out;
}

std::vector<std::string> LocalServers::gameCommands(const std::string& user) const {
    std::vector<std::string> out;
    for (const auto& entry : game->journal().entries()) {
        if (entry.user == user && !entry.command.empty()) {
            out.push_back(entry.command);
        }
    }
    return out;
}

// Counts over all users. An empty command would count the entries that commands() leaves out.
std::size_t LocalServers::commandCount(const std::string& command) const {
    std::size_t count = 0;
    for (const auto& entry : game->journal().entries()) {
        if (entry.command == command) {
            ++count;
        }
    }
    return count;
}

bool LocalServers::sent(const std::string& command) const {
    return commandCount(command) > 0;
}

std::size_t LocalServers::logins(const std::string& name) const {
    std::size_t count = 0;
    for (const auto& entry : game->journal().entries()) {
        // The kind is compared first, so the parameters of other entries are not read; value()
        // throws on JSON that is no object. A login without a name counts as one with an empty
        // name.
        if (entry.kind == "login" && entry.params.value("name", "") == name) {
            ++count;
        }
    }
    return count;
}

std::size_t LocalServers::joins(const std::string& saloonId) const {
    std::size_t count = 0;
    for (const auto& entry : game->journal().entries()) {
        // The id is read as a string: a missing one becomes empty and matches no real id, while a
        // numeric one would make value() throw.
        if (entry.command == "joinSaloon" && entry.params.value("saloonId", "") == saloonId) {
            ++count;
        }
    }
    return count;
}

std::size_t LocalServers::webCalls(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& entry : web->journal()) {
        // The whole path has to be equal; a longer path that begins with it does not count.
        if (entry.path == path) {
            ++count;
        }
    }
    return count;
}

// Needs the leaderboard option, since boards is null without it. With now at 10000, wins 3 and
// coins 800, it records 0 wins and 500 coins at 6400, then 3 and 800 at 10000, a difference of 3
// wins and 300 coins.
void LocalServers::seed(const std::string& id, const std::string& name, const std::string& language,
                        std::int64_t wins, std::int64_t coins) {
    const std::int64_t now = game->nowSeconds();
    boards->record(id, name, language, 0, 500, now - 3600);
    boards->record(id, name, language, wins, coins, now);
}

}  // namespace test_support
