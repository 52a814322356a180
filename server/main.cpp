// The local servers: every remote system the client talks to, in one process
// on loopback. Ports come from the command line; 0 picks a free one, and every
// bound port is printed as "<service> port <n>".
#include <malloc.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <asio.hpp>

#include "platform/debug/Log.h"
#include "server/common/Settings.h"
#include "server/game/AdminChannel.h"
#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/data/PlayerDataStore.h"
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
#include "server/web/WebLedger.h"

namespace {

// The data the servers read (settings, the sandbox users, the dictionaries)
// is found from the folder the executable was built from, not from the
// working directory, so the servers start alike from anywhere.
std::string dataPath(const char* relative) {
    return (std::filesystem::path(GAME_SERVERS_DATA_ROOT) / relative).string();
}

struct Options {
    std::uint16_t gamePort = 0;
    std::optional<std::uint16_t> adminPort;
    std::string settingsPath = dataPath("config/settings.json");
    std::string databasePath = "local_servers.sqlite";
    std::optional<std::uint32_t> seed;
    std::uint16_t webPort = 0;
    std::string sandboxUsersPath = dataPath("config/sandbox_social.json");
    std::string storeDataPath = dataPath("config/sandbox_store.json");
    std::uint16_t storePort = 0;
    std::uint16_t relayPort = 0;
    std::uint16_t leaderboardPort = 0;
    std::uint16_t promoPort = 0;
    std::string dictionaryFolder = dataPath("assets/locales");
};

void usage() {
    std::cerr << "usage: game_servers [--game-port N] [--admin-port N] [--settings FILE]\n"
                 "                    [--db FILE|:memory:] [--seed N]\n"
                 "                    [--web-port N] [--sandbox-users FILE] [--store-port N]\n"
                 "                    [--store-data FILE]\n"
                 "                    [--dictionaries DIR]\n"
                 "                    [--relay-port N] [--leaderboard-port N] [--promo-port N]\n";
}

template <typename T>
std::optional<T> number(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view name = argv[i];
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        std::string_view value = argv[++i];
        if (name == "--game-port") {
            auto port = number<std::uint16_t>(value);
            if (!port) {
                return std::nullopt;
            }
            options.gamePort = *port;
        } else if (name == "--admin-port") {
            options.adminPort = number<std::uint16_t>(value);
            if (!options.adminPort) {
                return std::nullopt;
            }
        } else if (name == "--settings") {
            options.settingsPath = value;
        } else if (name == "--db") {
            options.databasePath = value;
        } else if (name == "--seed") {
            options.seed = number<std::uint32_t>(value);
            if (!options.seed) {
                return std::nullopt;
            }
        } else if (name == "--relay-port") {
            auto port = number<std::uint16_t>(value);
            if (!port) {
                return std::nullopt;
            }
            options.relayPort = *port;
        } else if (name == "--leaderboard-port" || name == "--promo-port") {
            auto port = number<std::uint16_t>(value);
            if (!port) {
                return std::nullopt;
            }
            (name == "--promo-port" ? options.promoPort : options.leaderboardPort) = *port;
        } else if (name == "--web-port") {
            auto port = number<std::uint16_t>(value);
            if (!port) {
                return std::nullopt;
            }
            options.webPort = *port;
        } else if (name == "--dictionaries") {
            options.dictionaryFolder = value;
        } else if (name == "--store-data") {
            options.storeDataPath = value;
        } else if (name == "--sandbox-users") {
            options.sandboxUsersPath = value;
        } else if (name == "--store-port") {
            auto port = number<std::uint16_t>(value);
            if (!port) {
                return std::nullopt;
            }
            options.storePort = *port;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    // The HTTP services serve on many threads at a burst, and the allocator
    // would give each its own arena and keep what they freed; a few shared
    // arenas keep the memory near the work, and are trimmed after a burst.
    mallopt(M_ARENA_MAX, 4);
    std::optional<Options> options = parse(argc, argv);
    if (!options) {
        usage();
        return 2;
    }
    std::optional<server::common::Settings> settings =
        server::common::Settings::load(options->settingsPath);
    if (!settings) {
        return 1;
    }
    // Without its dictionaries the game shows raw keys; better not to start.
    if (std::error_code error; !std::filesystem::is_regular_file(
            std::filesystem::path(options->dictionaryFolder) / "en.json", error)) {
        platform::debug::Log::error(
            "game_servers",
            "no dictionaries in " + options->dictionaryFolder + " (en.json missing); not starting");
        return 1;
    }
    // The sandbox store signs its sales with the private key of its own data
    // file; the web API checks them with the public key of the settings, the
    // one the client is given, so the two must be halves of one key.
    std::optional<server::store::SandboxStoreData> storeData =
        server::store::SandboxStoreData::load(options->storeDataPath);
    if (!storeData) {
        return 1;
    }
    const std::string storePublicKey = settings->text("ANDROID_PUBLIC_KEY").value_or("");
    if (storeData->signingKey.publicKeyBase64() != storePublicKey) {
        std::cerr << "the signing key of " << options->storeDataPath
                  << " is not the one whose public key ANDROID_PUBLIC_KEY of "
                  << options->settingsPath << " holds" << std::endl;
        return 1;
    }
    asio::io_context io;
    server::game::GameServerConfig config;
    config.loginSalt = settings->text("gameServerSalt").value_or("");
    config.databasePath = options->databasePath;
    config.seed = options->seed;
    config.idleTimeout = server::game::GameServer::IDLE_TIMEOUT;
    // Every service's tables are made with the player store's, so a new file
    // is set up with one flush and nothing is created later, at a first login.
    for (const auto& tables :
         {server::leaderboard::LeaderboardStore::schema(),
          server::game::data::PlayerDataStore::schema(), server::web::WebLedger::schema()}) {
        config.sharedTables.insert(config.sharedTables.end(), tables.begin(), tables.end());
    }
    server::game::GameServer game(io, std::move(config));
    std::unique_ptr<server::game::data::PlayerDataService> playerData =
        server::game::data::PlayerDataService::create();
    if (!playerData) {
        return 1;
    }
    playerData->install(game);
    std::unique_ptr<server::game::match::MatchService> matches =
        server::game::match::MatchService::create(io, *playerData);
    std::unique_ptr<server::game::tournament::TournamentService> tournaments =
        server::game::tournament::TournamentService::create(*playerData);
    if (!matches || !tournaments) {
        return 1;
    }
    matches->install(game);
    tournaments->install(game);
    matches->setGameStarter("tournament",
                            [&tournaments](server::game::GameServer& server,
                                           const server::game::ExtensionRequest& request) {
                                return tournaments->startGame(server, request);
                            });
    matches->setResultTaker(
        [&tournaments](server::game::GameServer& server,
                       const server::game::ExtensionRequest& request,
                       bool won) { return tournaments->result(server, request, won); });
    std::optional<std::uint16_t> gamePort = game.start(options->gamePort);
    if (!gamePort) {
        return 1;
    }
    std::cout << "game port " << *gamePort << std::endl;

    std::optional<server::game::AdminChannel> admin;
    if (options->adminPort) {
        admin.emplace(io, game);
        std::optional<std::uint16_t> adminPort = admin->start(*options->adminPort);
        if (!adminPort) {
            return 1;
        }
        std::cout << "admin port " << *adminPort << std::endl;
    }

    std::optional<std::vector<server::web::SandboxUser>> sandboxUsers =
        server::web::SandboxSocialNetwork::loadUsers(options->sandboxUsersPath);
    if (!sandboxUsers) {
        return 1;
    }
    // The statistics relays, the statistics endpoint, the remote error log and
    // the remoting gateway; the web API hands their addresses out in its init reply.
    // They take a post only with the token the web API last checked for its
    // user, and a gateway call only with the services password the web API
    // gave the caller's user id: both are the web API's tables in the player store.
    std::unique_ptr<server::web::WebCredentials> credentials =
        server::web::WebCredentials::open(*game.players(), {});
    if (!credentials) {
        return 1;
    }
    server::relay::RelayConfig relayConfig;
    server::relay::RelayServer relay(*credentials, std::move(relayConfig));
    std::optional<std::uint16_t> relayPort = relay.start(options->relayPort);
    if (!relayPort) {
        return 1;
    }
    std::cout << "relay port " << *relayPort << std::endl;

    // Friendships of the sandbox social network decide whose presence and
    // challenges reach whom.
    std::map<std::string, std::vector<std::string>> friendLists;
    for (const auto& user : *sandboxUsers) {
        friendLists[user.id] = user.friends;
    }
    server::game::presence::PresenceService::Options presenceOptions;
    presenceOptions.friendsOf = server::game::presence::PresenceService::fromLists(friendLists);
    // The profile pictures of the sandbox social network, served by the web
    // API, whose port is known once it has started.
    std::string pictureBase;
    presenceOptions.pictureOf = [&pictureBase](const std::string& playerId) {
        return pictureBase.empty() ? std::string() : pictureBase + "/" + playerId + "/picture";
    };
    // Direct games are the matching's, like every head-to-head game.
    server::game::presence::PresenceService presence(std::move(presenceOptions), *matches);
    presence.install(game);

    // The boards, fed by every player record the game server saves.
    std::unique_ptr<server::leaderboard::LeaderboardStore> boards =
        server::leaderboard::LeaderboardStore::attach(*game.players());
    if (!boards) {
        return 1;
    }
    playerData->addSaveListener(
        [&boards](const server::game::data::PlayerData& player, std::int64_t nowSeconds) {
            boards->record(player.userId, player.userName, player.language,
                           static_cast<std::int64_t>(player.wins), player.coins, nowSeconds);
        });
    server::leaderboard::LeaderboardConfig leaderboardConfig;
    leaderboardConfig.store = boards.get();
    server::leaderboard::LeaderboardServer leaderboard(std::move(leaderboardConfig));
    std::optional<std::uint16_t> leaderboardPort = leaderboard.start(options->leaderboardPort);
    if (!leaderboardPort) {
        return 1;
    }
    std::cout << "leaderboard port " << *leaderboardPort << std::endl;
    server::promo::PromoServer promo;
    std::optional<std::uint16_t> promoPort = promo.start(options->promoPort);
    if (!promoPort) {
        return 1;
    }
    std::cout << "promo port " << *promoPort << std::endl;

    server::store::SandboxStoreConfig storeConfig;
    storeConfig.signingKey = storeData->signingKey;
    storeConfig.accounts = std::move(storeData->accounts);
    server::store::SandboxStore store(std::move(storeConfig));
    std::optional<std::uint16_t> storePort = store.start(options->storePort);
    if (!storePort) {
        return 1;
    }
    std::cout << "store port " << *storePort << std::endl;

    server::web::WebApiConfig webConfig;
    webConfig.secretKey = settings->text("SECRET_KEY").value_or("");
    webConfig.storePublicKey = storePublicKey;
    webConfig.gameServers = {"127.0.0.1:" + std::to_string(*gamePort)};
    webConfig.sandboxUsers = std::move(*sandboxUsers);
    webConfig.dictionaryFolder = options->dictionaryFolder;
    webConfig.players = game.players();
    for (const auto& [key, address] : relay.endpoints()) {
        webConfig.endpoints.emplace(key, address);
    }
    for (const auto& [key, address] : leaderboard.endpoints()) {
        webConfig.endpoints.emplace(key, address);
    }
    for (const auto& [key, address] : promo.endpoints()) {
        webConfig.endpoints.emplace(key, address);
    }
    server::web::WebApiServer web(std::move(webConfig));
    std::optional<std::uint16_t> webPort = web.start(options->webPort);
    if (!webPort) {
        return 1;
    }
    std::cout << "web port " << *webPort << std::endl;
    pictureBase = web.socialPath();

    asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&io](const asio::error_code&, int) { io.stop(); });
    io.run();
    return 0;
}
