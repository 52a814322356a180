#include "server/game/tournament/TournamentService.h"

#include "server/game/data/DataHandlers.h"

namespace server::game::tournament {

using data::DataHandlers;

namespace {

std::optional<Reply> answer(Reply reply) {
    return std::optional<Reply>(std::move(reply));
}

}  // namespace

void TournamentService::install(GameServer& server) {
    server.addLobbyHandler("round", [this](GameServer& game, const ExtensionRequest& request) {
        return round(game, request);
    });
}

std::optional<Reply> TournamentService::startGame(GameServer& server,
                                                  const ExtensionRequest& request) {
    const Session* session = server.session(request.connection);
    if (session == nullptr || !session->loggedIn) {
        return answer(DataHandlers::error("Not logged in."));
    }
    auto gameType = request.params.find("gameType");
    auto quantity = request.params.find("quantity");
    if (gameType == request.params.end() || *gameType != GAME_TYPE ||
        quantity == request.params.end() || !quantity->is_number_integer() ||
        (quantity->get<std::int64_t>() != 4 && quantity->get<std::int64_t>() != 8)) {
        return answer(DataHandlers::error("Bad tournament."));
    }
    if (!data_.load(server, *session)) {
        return answer(DataHandlers::error("Player data unavailable."));
    }
    // A new start replaces a tournament left unfinished.
    brackets_[request.connection] =
        Bracket{static_cast<std::int32_t>(quantity->get<std::int64_t>()), 0};
    return answer(Reply{"ok", "ok", std::nullopt});
}

std::optional<Reply> TournamentService::round(GameServer& server, const ExtensionRequest& request) {
    const Session* session = server.session(request.connection);
    if (session == nullptr || !session->loggedIn) {
        return answer(DataHandlers::error("Not logged in."));
    }
    auto score = request.params.find("score");
    if (score == request.params.end() || !score->is_number_integer() ||
        score->get<std::int64_t>() < 0 || score->get<std::int64_t>() > MAX_SCORE) {
        return answer(DataHandlers::error("Bad score."));
    }
    auto found = brackets_.find(request.connection);
    if (found == brackets_.end() || found->second.roundsReported >= found->second.rounds() - 1) {
        return answer(DataHandlers::error("No tournament round to report."));
    }
    std::optional<data::PlayerData> player = data_.load(server, *session);
    if (!player) {
        return answer(DataHandlers::error("Player data unavailable."));
    }
    ++found->second.roundsReported;
    return answer(DataHandlers::record(*player));
}

std::optional<std::int32_t> TournamentService::roundsReported(ConnectionId connection) const {
    auto found = brackets_.find(connection);
    if (found == brackets_.end()) {
        return std::nullopt;
    }
    return found->second.roundsReported;
}

}  // namespace server::game::tournament
