// Game-server traffic on loopback, client and server polled on one thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <asio.hpp>

#include "online/server/Server.h"
#include "online/server/ServerEvent.h"
#include "platform/debug/Log.h"
#include "server/common/Digest.h"
#include "server/game/GameServer.h"

namespace {

// Used on both sides, in the server's config and in the client's login digest; the login depends
// on the two being equal.
constexpr const char* SALT = "benchsalt0123456789abc";
// Counts polling turns, not time. A reply that never comes ends the wait with false instead of
// hanging the benchmark.
constexpr int POLL_LIMIT = 1'000'000;

struct Loopback {
    // Brings up a server and a logged-in client. Failures are not thrown: a server without a port
    // or a refused login just leaves joined false, so users must test it first.
    Loopback() {
        platform::debug::Log::setMinimumLevel(platform::debug::Level::Error);
        server::game::GameServerConfig config;
        config.loginSalt = SALT;
        game = std::make_unique<server::game::GameServer>(io, std::move(config));
        // Port 0 lets the system pick a free one, so runs don't collide on a fixed port.
        port = game->start(0).value_or(0);
        wrapper.addEventListener(
            online::server::ServerEvent::DATA, [this](platform::mvc::Event& event) {
                // Only answers to getCurrentTime are counted; a message without a command reads as
                // "" and is passed over, so other traffic can't end a round trip early.
                if (event.dataAs<nlohmann::json>()->value("command", "") == "getCurrentTime") {
                    ++replies;
                }
            });
        wrapper.addEventListener(online::server::ServerEvent::JOIN_ROOM,
                                 [this](platform::mvc::Event&) { joined = true; });
        wrapper.connect("127.0.0.1", port, "dunmore2", "Lobby");
        pollUntil([this] { return wrapper.isConnected(); });
        wrapper.login("1", "1&" + server::common::Digest::md5Hex(std::string("1") + SALT));
        pollUntil([this] { return joined; });
    }
    template <typename Done>
    bool pollUntil(Done done) {
        // The condition is tested before each turn, so one that already holds costs no polling.
        for (int i = 0; i < POLL_LIMIT && !done(); ++i) {
            io.poll();
            // Once an io_context runs out of work it counts as stopped, and later polls return at
            // once until it is restarted.
            io.restart();
            wrapper.poll();
        }
        return done();
    }
    // Declared before the server so that it is destroyed after it.
    asio::io_context io;
    std::unique_ptr<server::game::GameServer> game;
    std::uint16_t port = 0;
    online::server::Server wrapper;
    bool joined = false;
    int replies = 0;
};

// One lobby request sent and its reply raised as DATA.
void BM_ExtensionRoundTrip(benchmark::State& state) {
    Loopback loopback;
    if (!loopback.joined) {
        state.SkipWithError("login failed");
        return;
    }
    for (auto _ : state) {
        // The wait is for a count above this one: with 7 replies so far, it ends at the eighth.
        int before = loopback.replies;
        loopback.wrapper.sendLobbyMesage("getCurrentTime", {{"session", "B"}});
        if (!loopback.pollUntil([&] { return loopback.replies > before; })) {
            state.SkipWithError("no reply");
            return;
        }
    }
}
BENCHMARK(BM_ExtensionRoundTrip)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Decoding and dispatching 10,000 pushed extension messages.
void BM_DecodeAndDispatchPushes(benchmark::State& state) {
    platform::debug::Log::setMinimumLevel(platform::debug::Level::Error);
    online::server::Server wrapper;
    wrapper.connect("127.0.0.1", 1, "dunmore2", "Lobby");
    long seen = 0;
    wrapper.addEventListener(online::server::ServerEvent::DATA, [&](platform::mvc::Event& event) {
        seen += event.dataAs<nlohmann::json>()->size() > 0;
    });
    // The data field is a string that itself holds JSON, hence the escaped quotes.
    const std::string line =
        R"({"kind":"extension","message":{"command":"score","code":"ok","data":"{\"opponent\":true,\"score\":1234}"}})";
    for (auto _ : state) {
        for (int i = 0; i < 10'000; ++i) {
            // Lines go straight to the client and nothing is polled here, so no socket reading is
            // timed. One iteration is 10,000 lines: 50 ms would mean 5 us a message.
            wrapper.client()->handleLine(line);
        }
    }
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_DecodeAndDispatchPushes)->Unit(benchmark::kMillisecond);

}  // namespace
