// Tournaments on the local game server. A tournament start ("startGame"
// {gameType "tournament", quantity 4 or 8}) registers a bracket for the
// caller's connection in the saloon the player has joined and starts that
// saloon's tournament cooldown; each won round before the final ("round"
// {score}) answers the player's record. At most rounds - 1 rounds are taken
// per tournament. The tournament ends with the client's "winGame" or
// "loseGame" of opponentScore -1: a won final pays the saloon's prize of the
// bracket's size, a loss pays nothing, and either ends the bracket. The games
// themselves are played against the client's bot, so nothing else is kept here.
//
// Hook-up, after the player data service is installed:
//     auto tournaments = TournamentService::create(*data);
//     tournaments->install(game);
// "startGame", "winGame" and "loseGame" are shared with the matching: its
// handlers hand a start whose gameType is "tournament" to startGame() and
// every result to result() first (MatchService::setResultTaker).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataService.h"

namespace server::game::tournament {

class TournamentService {
public:
    static constexpr std::int32_t MAX_SCORE = 10'000'000;
    static constexpr const char* GAME_TYPE = "tournament";
    // The opponent score that marks a result as a tournament's end.
    static constexpr std::int64_t TOURNAMENT_OPPONENT_SCORE = -1;

    static std::unique_ptr<TournamentService> create(data::PlayerDataService& data) {
        return std::unique_ptr<TournamentService>(new TournamentService(data));
    }

    // Installs "round". The service must outlive the server's handlers.
    void install(GameServer& server);

    std::optional<Reply> startGame(GameServer& server, const ExtensionRequest& request);
    std::optional<Reply> round(GameServer& server, const ExtensionRequest& request);
    // The answer to a "winGame" or "loseGame" that ends the connection's
    // running tournament; nothing for a result of any other game.
    std::optional<Reply> result(GameServer& server, const ExtensionRequest& request, bool won);

    // The rounds the connection has reported in its running tournament.
    std::optional<std::int32_t> roundsReported(ConnectionId connection) const;

private:
    explicit TournamentService(data::PlayerDataService& data) : data_(data) {}

    struct Bracket {
        std::int32_t perSide = 0;
        std::int32_t roundsReported = 0;
        std::string saloon;
        std::int32_t rounds() const { return perSide == 8 ? 4 : 3; }
    };

    data::PlayerDataService& data_;
    std::map<ConnectionId, Bracket> brackets_;
};

}  // namespace server::game::tournament
