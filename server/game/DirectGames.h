// What the direct challenges need of the matching: a direct game is a match
// like any other, with its stake, cooldown, results, rewards and rematch, so
// the service that runs matches opens it and follows it. The presence service
// is given one when it is built; the matching implements it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/Room.h"
#include "server/game/GameServer.h"

namespace server::game {

class DirectGames {
public:
    struct Opened {
        platform::net::Room room;
        std::uint32_t seed = 0;
    };

    virtual ~DirectGames() = default;

    // Charges both players the saloon's stake, starts their cooldown and opens
    // a room that admits only the two; nullopt (nothing charged) when either
    // cannot pay or the saloon is unknown.
    virtual std::optional<Opened> openDirectGame(GameServer& server, const Session& initiator,
                                                 const Session& invited,
                                                 const std::string& saloon) = 0;
    // Whether the user of this connection is in a game that has not ended.
    virtual bool playing(ConnectionId connection) const = 0;
};

}  // namespace server::game
