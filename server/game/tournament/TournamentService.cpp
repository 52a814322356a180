/*
 * Keeps one bracket per connection in brackets_ and settles it when the tournament ends.
 * startGame() registers the bracket, round() raises its count, and result() checks that count,
 * removes the bracket and pays into the player's record. Player changes are made on a copy loaded
 * from data_ and then saved, so both the load and the save can refuse a request. A result that
 * ends no tournament comes back as nothing, and the caller goes on with it.
 */
#include "server/game/tournament/TournamentService.h"

#include <algorithm>
#include <climits>

#include "platform/debug/Log.h"
#include "server/game/data/DataHandlers.h"

namespace server::game::tournament {

using data::DataHandlers;

namespace {

constexpr const char* MODULE = "game-tournament";

std::optional<Reply> answer(Reply reply) {
    return std::optional<Reply>(std::move(reply));
}

// Adds in 64 bits and stops at INT32_MAX, so a large balance cannot wrap round: 2147483000 plus
// 1000 gives 2147483647.
std::int32_t credited(std::int32_t balance, std::int32_t amount) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(INT32_MAX, static_cast<std::int64_t>(balance) + amount));
}

// The integer check comes first because get() would throw on a string and silently cut a fraction.
// The upper bound also lets result() narrow the score to 32 bits without loss.
bool validScore(const nlohmann::json& params) {
    auto score = params.find("score");
    return score != params.end() && score->is_number_integer() && score->get<std::int64_t>() >= 0 &&
           score->get<std::int64_t>() <= TournamentService::MAX_SCORE;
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
    // A gameType of another JSON type compares unequal and is refused here; quantity is converted
    // only once it is known to be an integer.
    if (gameType == request.params.end() || *gameType != GAME_TYPE ||
        quantity == request.params.end() || !quantity->is_number_integer() ||
        (quantity->get<std::int64_t>() != 4 && quantity->get<std::int64_t>() != 8)) {
        return answer(DataHandlers::error("Bad tournament."));
    }
    std::optional<data::PlayerData> player = data_.load(server, *session);
    if (!player) {
        return answer(DataHandlers::error("Player data unavailable."));
    }
    // Both sizes share the saloon's one tournament cooldown, started here.
    if (const data::SaloonTuning* saloon = data_.tuning().saloon(player->currentSaloon);
        saloon != nullptr && !saloon->tournament4TimerId.empty()) {
        player->cooldown[saloon->tournament4TimerId] = server.nowSeconds();
        // Saved before the bracket is registered, so a failed save refuses the start and leaves
        // brackets_ as it was.
        if (!data_.save(server, *player)) {
            return answer(DataHandlers::error("Player data unavailable."));
        }
    }
    // A new start replaces a tournament left unfinished.
    brackets_[request.connection] =
        Bracket{static_cast<std::int32_t>(quantity->get<std::int64_t>()), 0, player->currentSaloon};
    return answer(Reply{"ok", "ok", std::nullopt});
}

std::optional<Reply> TournamentService::round(GameServer& server, const ExtensionRequest& request) {
    const Session* session = server.session(request.connection);
    if (session == nullptr || !session->loggedIn) {
        return answer(DataHandlers::error("Not logged in."));
    }
    if (!validScore(request.params)) {
        return answer(DataHandlers::error("Bad score."));
    }
    auto found = brackets_.find(request.connection);
    // The final is not reported here: a bracket of 4 per side has 3 rounds, so two reports pass
    // and a third is refused; with 8 per side, three pass.
    if (found == brackets_.end() || found->second.roundsReported >= found->second.rounds() - 1) {
        return answer(DataHandlers::error("No tournament round to report."));
    }
    std::optional<data::PlayerData> player = data_.load(server, *session);
    if (!player) {
        return answer(DataHandlers::error("Player data unavailable."));
    }
    // Counted after the load has succeeded, so a round refused for missing data can be reported
    // again.
    ++found->second.roundsReported;
    return answer(DataHandlers::record(*player));
}

std::optional<Reply> TournamentService::result(GameServer& server, const ExtensionRequest& request,
                                               bool won) {
    const Session* session = server.session(request.connection);
    auto found = brackets_.find(request.connection);
    auto opponentScore = request.params.find("opponentScore");
    if (session == nullptr || !session->loggedIn || found == brackets_.end() ||
        opponentScore == request.params.end() || !opponentScore->is_number_integer() ||
        opponentScore->get<std::int64_t>() != TOURNAMENT_OPPONENT_SCORE) {
        return std::nullopt;
    }
    if (!validScore(request.params)) {
        return answer(DataHandlers::error("Bad score."));
    }
    // A copy, because the erase below destroys the entry while its size and saloon are still
    // needed.
    const Bracket bracket = found->second;
    // A win needs all the rounds before the final, 2 of 3 or 3 of 4; a loss is taken at any stage.
    // A refused win leaves the bracket in place.
    if (won && bracket.roundsReported != bracket.rounds() - 1) {
        platform::debug::Log::warn(MODULE,
                                   session->name + " claimed a tournament before its final");
        return answer(DataHandlers::error("No tournament final to win."));
    }
    std::optional<data::PlayerData> player = data_.load(server, *session);
    if (!player) {
        return answer(DataHandlers::error("Player data unavailable."));
    }
    brackets_.erase(found);
    // The saloon noted at the start sets the prize, even if the player has since moved to another.
    // If no tuning is found for it, a win pays no prize, but the score below still counts.
    const data::SaloonTuning* saloon = data_.tuning().saloon(bracket.saloon);
    if (won && saloon != nullptr) {
        const data::SaloonTuning::Prize& prize =
            bracket.perSide == 8 ? saloon->tournament8Prize : saloon->tournament4Prize;
        player->coins = credited(player->coins, prize.coins);
        player->cash = credited(player->cash, prize.cash);
        player->xp += prize.xp;
    }
    player->score = credited(
        player->score, static_cast<std::int32_t>(request.params.at("score").get<std::int64_t>()));
    DataHandlers::refresh(*player, data_.tuning());
    if (!data_.save(server, *player)) {
        return answer(DataHandlers::error("Player data unavailable."));
    }
    platform::debug::Log::info(MODULE, session->name + (won ? " won" : " lost") +
                                           " a tournament of " +
                                           std::to_string(bracket.perSide * 2));
    return answer(DataHandlers::record(*player));
}

std::optional<std::int32_t> TournamentService::roundsReported(ConnectionId connection) const {
    auto found = brackets_.find(connection);
    if (found == brackets_.end()) {
        // Nothing means no running tournament, which differs from 0, a bracket with no round
        // reported yet.
        return std::nullopt;
    }
    return found->second.roundsReported;
}

}  // namespace server::game::tournament
