// The local servers of the run command, in the test's process on free
// loopback ports and polled on its thread: the game server with the player
// data, and on request the matching, the tournaments, the web API's relay,
// the sandbox store and the leaderboard. The whole-app tests and benchmarks
// start the app against them.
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
namespace server::web {
class WebApiServer;
}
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

namespace test_support {

// The development settings of the run command ("config/settings.json").
nlohmann::json developmentSettings();

struct LocalServerOptions {
    // What a new player's record starts with; the data service's own when empty.
    std::optional<std::int32_t> startCash;
    // The first guest a fresh ledger makes (RETURNING_GUEST) has played
    // before, so its start is no first run: the first join opens the lobby,
    // not the first-run settings and tutorial game.
    bool returningGuest = false;
    // The matching of head-to-head games, with bots for a lone searcher
    // after botWait (the service's own wait when empty).
    bool matching = false;
    std::optional<std::chrono::milliseconds> botWait;
    // Tournaments, started through the matching's "startGame".
    bool tournaments = false;
    // The web API's relays of statistics and logs.
    bool relay = false;
    // The sandbox store the desktop's billing buys from.
    bool store = false;
    // The leaderboard service, fed by every saved record.
    bool leaderboard = false;
    // Unix seconds of the game server and the leaderboard; the system clock when empty.
    std::function<std::int64_t()> nowSeconds;
    // Last changes to the game server's configuration.
    std::function<void(server::game::GameServerConfig&)> adjustGame;
};

class LocalServers {
public:
    static constexpr const char* RETURNING_GUEST = "900000001";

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

    std::string webApi() const { return "http://127.0.0.1:" + std::to_string(webPort) + "/api"; }

    asio::io_context io;
    std::unique_ptr<server::game::GameServer> game;
    std::unique_ptr<server::game::data::PlayerDataService> data;
    // Null unless asked for.
    std::unique_ptr<server::game::match::MatchService> matches;
    std::unique_ptr<server::game::tournament::TournamentService> tournaments;
    std::unique_ptr<server::relay::RelayServer> relay;
    std::unique_ptr<server::store::SandboxStore> store;
    std::unique_ptr<server::leaderboard::LeaderboardStore> boards;
    std::unique_ptr<server::leaderboard::LeaderboardServer> leaderboard;
    std::unique_ptr<server::web::WebApiServer> web;
    std::uint16_t gamePort = 0;
    std::uint16_t relayPort = 0;
    std::uint16_t webPort = 0;
};

}  // namespace test_support
