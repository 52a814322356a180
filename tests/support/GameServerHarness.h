// A game server on a free loopback port, polled on the test's own thread, and
// the helpers the loopback tests share. Nothing sleeps: tests poll every side
// until a condition holds, within an iteration bound.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <asio.hpp>

#include "server/common/Digest.h"
#include "server/game/GameServer.h"

namespace test_support {

// A development salt for tests only; the real one is a setting.
inline constexpr const char* TEST_SALT = "t3stsalt0123456789abcd";
inline constexpr int POLL_LIMIT = 200'000;

inline std::string passwordFor(const std::string& userId, const std::string& salt = TEST_SALT) {
    return userId + "&" + server::common::Digest::md5Hex(userId + salt);
}

class GameServerHarness {
public:
    explicit GameServerHarness(std::function<void(server::game::GameServerConfig&)> adjust = {}) {
        server::game::GameServerConfig config;
        config.loginSalt = TEST_SALT;
        config.seed = 7;
        if (adjust) {
            adjust(config);
        }
        game = std::make_unique<server::game::GameServer>(io, std::move(config));
        port = game->start(0).value_or(0);
    }

    // Everything else the test wants polled along with the server.
    void alsoPoll(std::function<void()> poll) { others_.push_back(std::move(poll)); }

    void pollOnce() {
        io.poll();
        io.restart();
        for (auto& poll : others_) {
            poll();
        }
    }

    // Polls until done() holds; false when the bound ran out first.
    bool pollUntil(const std::function<bool()>& done, int limit = POLL_LIMIT) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            pollOnce();
        }
        return done();
    }

    // Polls a fixed number of rounds, for checking that nothing arrives.
    void pollRounds(int rounds) {
        for (int i = 0; i < rounds; ++i) {
            pollOnce();
        }
    }

    asio::io_context io;
    std::unique_ptr<server::game::GameServer> game;
    std::uint16_t port = 0;

private:
    std::vector<std::function<void()>> others_;
};

}  // namespace test_support
