// The local servers under load on loopback: 500 clients log in at once and
// send 20 requests each while one client never reads its replies and 50
// stalled connections sit on each HTTP service. Bounded: every socket wait
// has a time-out, every loop a count, and nothing waits on the clock.
#include <gtest/gtest.h>

#include <httplib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/common/Digest.h"
#include "server/game/GameServer.h"
#include "server/game/PlayerStore.h"
#include "server/game/data/PlayerDataService.h"
#include "server/relay/RelayServer.h"
#include "server/store/SandboxStore.h"
#include "server/web/WebApiServer.h"
#include "server/web/WebCredentials.h"
#include "server_http/RawSocket.h"
#include "support/GameServerHarness.h"

namespace {

using test_support::BlockingSocket;
using test_support::passwordFor;
using namespace std::chrono_literals;

// Runs the game server and three HTTP services in this process and loads them from plain blocking
// sockets on the test's own thread. The order of the steps makes the load: the stalled connections
// and the slow reader are in place before the 500 clients log in, and each phase sends for all
// clients before it reads for any. With 20 requests each, that is 10000 replies to check. The
// shutdown comes before the last checks, which look at the closed connections and then reopen the
// player database from its file.
constexpr int CLIENTS = 500;
constexpr int REQUESTS = 20;
constexpr int STALLS = 50;
constexpr const char* SECRET_KEY = "load-test-secret";

// The game protocol has one JSON message per line. The dump is compact and escapes line breaks
// inside strings, so the newline added here is the only one.
std::string line(const nlohmann::json& message) {
    return message.dump() + "\n";
}

std::string request(const char* command) {
    return line({{"kind", "extension"}, {"extension", "dunmoreLobbyNew"}, {"command", command}});
}

// Room for every socket of the test in this one process.
void raiseDescriptorLimit() {
    // Both ends of every connection live in this process: 500 clients, 150 stalls and one slow
    // reader make 651 connections and about 1300 descriptors, more than the usual soft limit of
    // 1024. A process may raise its soft limit up to the hard one without special rights.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// The game server with its player data on a file, served on a thread of its
// own as the game_servers executable serves it, beside the HTTP services.
struct LocalServers {
    // Everything is built and started before the thread exists, so the set-up shares nothing with
    // running handlers. A service that cannot listen leaves port 0, which the test checks for,
    // because a constructor has no result to return.
    explicit LocalServers(const std::filesystem::path& database) {
        server::game::GameServerConfig config;
        config.loginSalt = test_support::TEST_SALT;
        config.databasePath = database.string();
        config.seed = 7;
        game = std::make_unique<server::game::GameServer>(io, std::move(config));
        data = server::game::data::PlayerDataService::create();
        data->install(*game);
        gamePort = game->start(0).value_or(0);

        // The stalls last as long as the test.
        server::common::HttpLimits limits;
        limits.requestDeadline = 120s;
        server::web::WebApiConfig webConfig;
        webConfig.secretKey = SECRET_KEY;
        // The web service and the credentials work on the game server's own player store, which is
        // why the game must not go away before them.
        webConfig.players = game->players();
        webConfig.limits = limits;
        web = std::make_unique<server::web::WebApiServer>(std::move(webConfig));
        server::relay::RelayConfig relayConfig;
        relayConfig.limits.requestDeadline = limits.requestDeadline;
        credentials = server::web::WebCredentials::open(*game->players(), {});
        relay = std::make_unique<server::relay::RelayServer>(*credentials, std::move(relayConfig));
        server::store::SandboxStoreConfig storeConfig;
        storeConfig.signingKey = server::store::StoreSigningKey::generate();
        storeConfig.limits = limits;
        store = std::make_unique<server::store::SandboxStore>(std::move(storeConfig));
        // freshRequests relies on this order: web, relay, store.
        httpPorts = {web->start(0).value_or(0), relay->start(0).value_or(0),
                     store->start(0).value_or(0)};
        // Keeps run() from returning while the game server happens to have nothing to do; stop()
        // lets go of it.
        work.emplace(io.get_executor());
        thread = std::thread([this] { io.run(); });
    }
    ~LocalServers() { stop(); }

    // The HTTP services stop first because they still use the players owned by the game. The game
    // is then destroyed on the thread that runs its handlers, so none of them can be in the middle
    // of using it. With the work guard gone too, run() returns and the join ends. The check at the
    // top makes a second call harmless, which happens when the destructor follows an explicit
    // stop.
    void stop() {
        if (!thread.joinable()) {
            return;
        }
        store->stop();
        relay->stop();
        web->stop();
        asio::post(io, [this] {
            game.reset();
            work.reset();
        });
        thread.join();
    }

    // Declared first so that it is destroyed last, after the guard and the game server that refer
    // to it.
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::unique_ptr<server::game::GameServer> game;
    std::unique_ptr<server::game::data::PlayerDataService> data;
    std::unique_ptr<server::web::WebApiServer> web;
    std::unique_ptr<server::web::WebCredentials> credentials;
    std::unique_ptr<server::relay::RelayServer> relay;
    std::unique_ptr<server::store::SandboxStore> store;
    std::uint16_t gamePort = 0;
    std::vector<std::uint16_t> httpPorts;
    std::thread thread;
};

// One fresh request to each HTTP service; the status codes.
std::vector<int> freshRequests(const LocalServers& servers) {
    // Holds one status for each service in the order of httpPorts. A request that gets no answer,
    // by a failed connection or the 20-second time-out, gives -1, so the caller sees which service
    // failed.
    std::vector<int> statuses;
    auto client = [](std::uint16_t port) {
        auto made = std::make_unique<httplib::Client>("127.0.0.1", port);
        made->set_connection_timeout(20);
        made->set_read_timeout(20);
        return made;
    };
    // Made from the same key that the web service got in its configuration.
    httplib::Params guest{{"hash", server::common::Digest::md5Hex(SECRET_KEY)}};
    httplib::Result init = client(servers.httpPorts[0])->Post("/api/initMobiGuest", guest);
    statuses.push_back(init ? init->status : -1);
    httplib::Params stats{{"data", R"({"data":[]})"}};
    httplib::Result posted = client(servers.httpPorts[1])->Post("/stats", stats);
    statuses.push_back(posted ? posted->status : -1);
    httplib::Result products = client(servers.httpPorts[2])->Get("/sandbox/store/products");
    statuses.push_back(products ? products->status : -1);
    return statuses;
}

TEST(ServerLoad, FiveHundredClientsAreServedBesideASlowReaderAndStalledHttpClients) {
    raiseDescriptorLimit();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("servers_load_" + std::to_string(::getpid()));
    // Starts with an empty folder, so the login counts checked at the end come from this run
    // alone.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto servers = std::make_unique<LocalServers>(folder / "players.sqlite");
    ASSERT_NE(servers->gamePort, 0);
    for (std::uint16_t port : servers->httpPorts) {
        ASSERT_NE(port, 0);
    }

    // Half a request head on every HTTP service, never finished.
    std::vector<BlockingSocket> stalls;
    // 50 connections on each of three services, 150 in all. The empty line that ends a request
    // head is never sent, so each server goes on waiting for more.
    for (std::uint16_t port : servers->httpPorts) {
        for (int i = 0; i < STALLS; ++i) {
            std::optional<BlockingSocket> socket = BlockingSocket::connect(port);
            ASSERT_TRUE(socket.has_value());
            ASSERT_TRUE(socket->send("POST /api/initMobiGuest HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
            stalls.push_back(std::move(*socket));
        }
    }

    // A client that asks for the configuration again and again and never reads.
    std::optional<BlockingSocket> slow =
        BlockingSocket::connect(servers->gamePort, "127.0.0.1", 30s, 4096);
    ASSERT_TRUE(slow.has_value());
    ASSERT_TRUE(slow->send(line({{"kind", "login"},
                                 {"zone", "dunmore2"},
                                 {"name", "slow"},
                                 {"password", passwordFor("slow")}})));

    // Every client connects and logs in before any reads its answer.
    std::vector<BlockingSocket> clients;
    for (int i = 0; i < CLIENTS; ++i) {
        std::optional<BlockingSocket> socket = BlockingSocket::connect(servers->gamePort);
        ASSERT_TRUE(socket.has_value()) << "client " << i << " could not connect";
        clients.push_back(std::move(*socket));
    }
    // All 500 logins are on their way before the first answer is read, so the server has to handle
    // them as one burst.
    for (int i = 0; i < CLIENTS; ++i) {
        const std::string name = "p" + std::to_string(i);
        ASSERT_TRUE(
            clients[static_cast<std::size_t>(i)].send(line({{"kind", "login"},
                                                            {"zone", "dunmore2"},
                                                            {"name", name},
                                                            {"password", passwordFor(name)}})));
    }
    std::string flood;
    for (int i = 0; i < 2000; ++i) {
        flood += request("getConfig");
    }
    // The server closes the slow reader part-way; what it could not send is lost.
    slow->send(flood);

    for (int i = 0; i < CLIENTS; ++i) {
        BlockingSocket& client = clients[static_cast<std::size_t>(i)];
        // Three lines follow each login. All of them have to be read here, or the first request's
        // reply would be mistaken for one of them later.
        std::optional<std::string> result = client.readLine();
        ASSERT_TRUE(result.has_value()) << "client " << i << " got no login result";
        EXPECT_TRUE(nlohmann::json::parse(*result).value("success", false)) << *result;
        ASSERT_TRUE(client.readLine().has_value());  // the login extension message
        ASSERT_TRUE(client.readLine().has_value());  // the room list
    }

    const char* commands[] = {"getCurrentTime", "checkConnection", "getUserDBInfo",
                              "getCurrentTime"};
    std::string requests;
    // Sent as one block without waiting for answers. The four commands repeat five times, so
    // request 6 is "getUserDBInfo" (6 % 4 = 2).
    for (int r = 0; r < REQUESTS; ++r) {
        requests += request(commands[r % 4]);
    }
    for (BlockingSocket& client : clients) {
        ASSERT_TRUE(client.send(requests));
    }
    for (int i = 0; i < CLIENTS; ++i) {
        BlockingSocket& client = clients[static_cast<std::size_t>(i)];
        for (int r = 0; r < REQUESTS; ++r) {
            std::optional<std::string> reply = client.readLine();
            ASSERT_TRUE(reply.has_value()) << "client " << i << " request " << r << " unanswered";
            const nlohmann::json message = nlohmann::json::parse(*reply);
            // Comparing by position also checks the order: replies have to come back in the order
            // of the requests.
            EXPECT_EQ(message["message"]["command"], commands[r % 4]);
            EXPECT_EQ(message["message"]["code"], "ok") << *reply;
        }
    }

    // Has to run while the stalls are still open, since they are the point of the check.
    EXPECT_EQ(freshRequests(*servers), (std::vector<int>{200, 200, 200}))
        << "an HTTP service did not answer while " << STALLS << " clients stall on it";
    EXPECT_TRUE(slow->readUntilClosed()) << "the client that never reads was not disconnected";

    clients.clear();
    // The stalled requests have a deadline of 120 seconds, so it is this stop that closes them.
    // Waiting for their end any earlier would only run into the socket time-outs.
    servers->stop();
    for (BlockingSocket& stall : stalls) {
        EXPECT_TRUE(stall.readUntilClosed());
    }
    // Lets go of all the services before the database file is opened a second time.
    servers.reset();

    // Every confirmed login is on disk.
    std::unique_ptr<server::game::PlayerStore> store =
        server::game::PlayerStore::open((folder / "players.sqlite").string());
    ASSERT_NE(store, nullptr);
    // A sample of ten players: p0, p50 and so on up to p450.
    for (int i = 0; i < CLIENTS; i += 50) {
        std::optional<server::game::PlayerRow> row = store->find("p" + std::to_string(i));
        ASSERT_TRUE(row.has_value()) << "p" << i << " was confirmed but not stored";
        EXPECT_EQ(row->logins, 1);
    }
    store.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
