// The test hooks of the game server over the line protocol, for tests and
// scripts that run the game_servers executable. It listens on loopback only and
// only when an admin port is given. Requests: {"kind": "withhold" | "release",
// "command"}, {"kind": "dropConnection", "name"}, {"kind": "refuseLogin" |
// "allowLogin", "name"}, {"kind": "adminMessage", "text"}, {"kind":
// "scriptReply" | "push", "command", "code", "data", "error", "name"},
// {"kind": "journal"}; each is answered {"kind": "ok"} (the journal with its
// entries) or {"kind": "error", "error"}.
#pragma once

#include <cstdint>
#include <optional>

#include <asio.hpp>
#include <nlohmann/json.hpp>

#include "server/common/LineServer.h"

namespace server::game {

class GameServer;

class AdminChannel {
public:
    AdminChannel(asio::io_context& io, GameServer& game);
    std::optional<std::uint16_t> start(std::uint16_t port) { return lines_.listen(port); }

private:
    nlohmann::json handle(const nlohmann::json& request);

    GameServer& game_;
    common::LineServer lines_;
};

}  // namespace server::game
