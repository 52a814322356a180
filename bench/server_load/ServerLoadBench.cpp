// The local servers under load on loopback, as figures: 500 logins at once,
// request latency with 500 clients connected, a fresh HTTP request while 200
// connections stall, and the memory of 500 connected clients and after they
// leave. Percentiles and sizes are reported as counters.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "server/common/Digest.h"
#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataService.h"
#include "server/web/WebApiServer.h"
#include "server_http/RawSocket.h"

namespace {

using test_support::BlockingSocket;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* SALT = "bench-salt";
constexpr int CLIENTS = 500;

std::string password(const std::string& name) {
    return name + "&" + server::common::Digest::md5Hex(name + SALT);
}

std::string loginLine(const std::string& name) {
    return nlohmann::json{{"kind", "login"},
                          {"zone", "dunmore2"},
                          {"name", name},
                          {"password", password(name)}}
               .dump() +
           "\n";
}

const std::string TIME_REQUEST =
    R"({"kind":"extension","extension":"dunmoreLobbyNew","command":"getCurrentTime"})"
    "\n";

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

void raiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// The game server with its data on a file, on a thread of its own.
struct GameServers {
    GameServers() {
        raiseDescriptorLimit();
        folder = std::filesystem::temp_directory_path() /
                 ("bench_servers_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        server::game::GameServerConfig config;
        config.loginSalt = SALT;
        config.databasePath = (folder / "players.sqlite").string();
        game = std::make_unique<server::game::GameServer>(io, std::move(config));
        data = server::game::data::PlayerDataService::create();
        data->install(*game);
        port = game->start(0).value_or(0);
        work.emplace(io.get_executor());
        thread = std::thread([this] { io.run(); });
    }
    ~GameServers() {
        asio::post(io, [this] {
            game.reset();
            work.reset();
        });
        thread.join();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::unique_ptr<server::game::GameServer> game;
    std::unique_ptr<server::game::data::PlayerDataService> data;
    std::uint16_t port = 0;
    std::thread thread;
};

// Connects and logs in every client at once; each login's time to its result.
std::vector<double> logInAll(GameServers& servers, std::vector<BlockingSocket>& clients,
                             const std::string& prefix) {
    for (int i = 0; i < CLIENTS; ++i) {
        if (auto socket = BlockingSocket::connect(servers.port)) {
            clients.push_back(std::move(*socket));
        }
    }
    std::vector<Clock::time_point> sent;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        sent.push_back(Clock::now());
        clients[i].send(loginLine(prefix + std::to_string(i)));
    }
    std::vector<double> latencies;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        if (clients[i].readLine()) {
            latencies.push_back(milliseconds(Clock::now() - sent[i]));
        }
        clients[i].readLine();
        clients[i].readLine();
    }
    return latencies;
}

void BM_ConcurrentLogins(benchmark::State& state) {
    std::vector<double> latencies;
    int round = 0;
    for (auto _ : state) {
        GameServers servers;
        std::vector<BlockingSocket> clients;
        std::vector<double> these = logInAll(servers, clients, "r" + std::to_string(round++) + "u");
        latencies.insert(latencies.end(), these.begin(), these.end());
    }
    state.counters["logins"] = static_cast<double>(latencies.size());
    state.counters["p50_ms"] = percentile(latencies, 0.5);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
}
BENCHMARK(BM_ConcurrentLogins)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RequestLatencyWith500Connected(benchmark::State& state) {
    const double before = residentMegabytes();
    std::vector<double> latencies;
    double connected = 0;
    double after = 0;
    {
        GameServers servers;
        const double started = residentMegabytes();
        std::vector<BlockingSocket> clients;
        logInAll(servers, clients, "c");
        connected = residentMegabytes();
        std::size_t next = 0;
        for (auto _ : state) {
            BlockingSocket& client = clients[next++ % clients.size()];
            const Clock::time_point sent = Clock::now();
            client.send(TIME_REQUEST);
            client.readLine();
            latencies.push_back(milliseconds(Clock::now() - sent));
        }
        clients.clear();
        // The server sees the closes on its own thread; a few round trips of
        // a new client let it get there.
        if (auto probe = BlockingSocket::connect(servers.port)) {
            for (int i = 0; i < 1000 && servers.game->connectionCount() > 1; ++i) {
                probe->send(loginLine("probe"));
                probe->readLine();
            }
        }
        after = residentMegabytes();
        state.counters["rss_start_mb"] = started;
    }
    state.counters["rss_before_servers_mb"] = before;
    state.counters["rss_500_connected_mb"] = connected;
    state.counters["rss_after_leaving_mb"] = after;
    state.counters["p50_ms"] = percentile(latencies, 0.5);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
}
BENCHMARK(BM_RequestLatencyWith500Connected)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_HttpRequestWhile200Stall(benchmark::State& state) {
    raiseDescriptorLimit();
    server::web::WebApiConfig config;
    config.secretKey = "bench-secret";
    server::web::WebApiServer web(std::move(config));
    const std::uint16_t port = web.start(0).value_or(0);
    // 50 from each of four addresses: one address may hold only 64.
    std::vector<BlockingSocket> stalls;
    const char* addresses[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
    for (const char* address : addresses) {
        for (int i = 0; i < 50; ++i) {
            if (auto socket = BlockingSocket::connect(port, address)) {
                socket->send("POST /api/initMobiGuest HTTP/1.1\r\nHost: 127.0.0.1\r\n");
                stalls.push_back(std::move(*socket));
            }
        }
    }
    const httplib::Params guest{{"hash", server::common::Digest::md5Hex("bench-secret")}};
    std::vector<double> latencies;
    for (auto _ : state) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(10);
        const Clock::time_point sent = Clock::now();
        httplib::Result result = client.Post("/api/initMobiGuest", guest);
        latencies.push_back(milliseconds(Clock::now() - sent));
        if (!result || result->status != 200) {
            state.SkipWithError("a fresh request was not served");
            break;
        }
    }
    state.counters["stalled"] = static_cast<double>(stalls.size());
    state.counters["p50_ms"] = percentile(latencies, 0.5);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    web.stop();
}
BENCHMARK(BM_HttpRequestWhile200Stall)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
