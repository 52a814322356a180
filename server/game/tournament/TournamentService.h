// Tournaments on the local game server. A tournament start ("startGame"
// {gameType "tournament", quantity 4 or 8}) registers a bracket for the
// caller's connection; each won round before the final ("round" {score})
// answers the player's record. At most rounds - 1 rounds are taken per
// tournament, the final being reported with "winGame". The games themselves
// are played against the client's bot, so nothing else is kept here.
//
// Hook-up, after the player data service is installed:
//     auto tournaments = TournamentService::create(*data);
//     tournaments->install(game);
// "startGame" is shared with the matching: its handler hands a request whose
// gameType is "tournament" to startGame().
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataService.h"

namespace server::game::tournament {

class TournamentService {
public:
    static constexpr std::int32_t MAX_SCORE = 10'000'000;
    static constexpr const char* GAME_TYPE = "tournament";

    static std::unique_ptr<TournamentService> create(data::PlayerDataService& data) {
        return std::unique_ptr<TournamentService>(new TournamentService(data));
    }

    // Installs "round". The service must outlive the server's handlers.
    void install(GameServer& server);

    std::optional<Reply> startGame(GameServer& server, const ExtensionRequest& request);
    std::optional<Reply> round(GameServer& server, const ExtensionRequest& request);

    // The rounds the connection has reported in its running tournament.
    std::optional<std::int32_t> roundsReported(ConnectionId connection) const;

private:
    explicit TournamentService(data::PlayerDataService& data) : data_(data) {}

    struct Bracket {
        std::int32_t perSide = 0;
        std::int32_t roundsReported = 0;
        std::int32_t rounds() const { return perSide == 8 ? 4 : 3; }
    };

    data::PlayerDataService& data_;
    std::map<ConnectionId, Bracket> brackets_;
};

}  // namespace server::game::tournament
