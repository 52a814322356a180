// The local servers of the run command, in the test's process on free
// loopback ports and polled on its thread: the game server with the player
// data, and on request the matching, the tournaments, the sandbox social
// network's friendships, the web API's relay, the sandbox store, the
// leaderboard and the cross-promotion service. The whole-app tests and
// benchmarks start the app against them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <asio.hpp>
#include <nlohmann/json.hpp>

namespace server::game {
class GameServer;
struct GameServerConfig;
}  // namespace server::game
namespace server::game::data {
class PlayerDataService;
}
namespace server::game::match {
class MatchService;
}
namespace server::game::tournament {
class TournamentService;
}
namespace server::game::presence {
class PresenceService;
}
namespace server::web {
class WebApiServer;
class WebCredentials;
}  // namespace server::web
namespace server::relay {
class RelayServer;
}
namespace server::store {
class SandboxStore;
}
namespace server::leaderboard {
class LeaderboardStore;
class LeaderboardServer;
}  // namespace server::leaderboard
namespace server::promo {
class PromoServer;
}

namespace test_support {

// The development settings of the run command ("config/settings.json").
nlohmann::json developmentSettings();

struct LocalServerOptions {
    // What a new player's record starts with; the data service's own when empty.
    std::optional<std::int32_t> startCash;
    // The game server's configuration (config.xml); the packaged one when empty.
    std::string configXml;
    // The first guest a fresh ledger makes (RETURNING_GUEST) has played
    // before, so its start is no first run: the first join opens the lobby,
    // not the first-run settings and tutorial game.
    bool returningGuest = false;
    // The matching of head-to-head games, with bots for a lone searcher
    // after botWait (the service's own wait when empty).
    bool matching = false;
    std::optional<std::chrono::milliseconds> botWait;
    // Tournaments, started through the matching's "startGame" and ended
    // through its "winGame" and "loseGame".
    bool tournaments = false;
    // The sandbox social network of config/sandbox_social.json: its users log
    // in at the web API, their friendships are the game server's (friends who
    // play, presence, challenges) and their pictures the web API's.
    bool socialNetwork = false;
    // The web API's relays of statistics and logs.
    bool relay = false;
    // The sandbox store the desktop's billing buys from.
    bool store = false;
    // The leaderboard service, fed by every saved record.
    bool leaderboard = false;
    // The cross-promotion service, whose addresses the web API hands out.
    bool promo = false;
    // The web API offers the newcomer package to players who bought nothing.
    bool newcomerOffer = false;
    // The players the web API's init reply names as developers.
    std::vector<std::string> developerUsers;
    // Unix seconds of the game server and the leaderboard; the system clock when empty.
    std::function<std::int64_t()> nowSeconds;
    // Last changes to the game server's configuration.
    std::function<void(server::game::GameServerConfig&)> adjustGame;
};

class LocalServers {
public:
    static constexpr const char* RETURNING_GUEST = "900000001";
    // The sandbox social network's users: the development settings sign the
    // app in as the first, the second is its friend.
    static constexpr const char* SOCIAL_USER = "10001";
    static constexpr const char* SOCIAL_FRIEND = "10002";

    explicit LocalServers(LocalServerOptions options = {});
    ~LocalServers();
    LocalServers(const LocalServers&) = delete;
    LocalServers& operator=(const LocalServers&) = delete;

    // One round of the game server's (and the matching's) work.
    void poll();

    // The game server's journal: the lobby commands received, in order.
    std::vector<std::string> commands() const;
    std::vector<std::string> gameCommands(const std::string& user) const;
    std::size_t commandCount(const std::string& command) const;
    bool sent(const std::string& command) const;
    std::size_t logins(const std::string& name) const;
    // The joins of a saloon the game server has received.
    std::size_t joins(const std::string& saloonId) const;
    // The web API's journal: the calls of one path.
    std::size_t webCalls(const std::string& path) const;
    // Results the server paid a player today, on the leaderboard: a first
    // record an hour before the game server's now, then these totals at it.
    void seed(const std::string& id, const std::string& name, const std::string& language,
              std::int64_t wins, std::int64_t coins);

    std::string webApi() const { return "http://127.0.0.1:" + std::to_string(webPort) + "/api"; }
    // Whether the sandbox social network runs (its friendships are the presence service's).
    bool socialNetwork() const { return presence != nullptr; }

    asio::io_context io;
    std::unique_ptr<server::game::GameServer> game;
    std::unique_ptr<server::game::data::PlayerDataService> data;
    // Null unless asked for.
    std::unique_ptr<server::game::match::MatchService> matches;
    std::unique_ptr<server::game::tournament::TournamentService> tournaments;
    std::unique_ptr<server::game::presence::PresenceService> presence;
    // What the relays check callers against: the web API's record of its users.
    std::unique_ptr<server::web::WebCredentials> credentials;
    std::unique_ptr<server::relay::RelayServer> relay;
    std::unique_ptr<server::store::SandboxStore> store;
    std::unique_ptr<server::leaderboard::LeaderboardStore> boards;
    std::unique_ptr<server::leaderboard::LeaderboardServer> leaderboard;
    std::unique_ptr<server::promo::PromoServer> promo;
    std::unique_ptr<server::web::WebApiServer> web;
    std::uint16_t gamePort = 0;
    std::uint16_t relayPort = 0;
    std::uint16_t webPort = 0;
};

// A web API of its own on a free loopback port, apart from the app's
// servers, that knows the sandbox social network's users and serves their
// pictures.
class SandboxPictureServer {
public:
    SandboxPictureServer();
    ~SandboxPictureServer();
    SandboxPictureServer(const SandboxPictureServer&) = delete;
    SandboxPictureServer& operator=(const SandboxPictureServer&) = delete;

    // The address of a user's picture, without a size.
    std::string pictureOf(const std::string& userId) const;

    // Zero when the server did not start.
    std::uint16_t port = 0;

private:
    std::unique_ptr<server::web::WebApiServer> server_;
};

}  // namespace test_support
