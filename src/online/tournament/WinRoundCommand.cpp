/*
 * Reports a won round to the server and to the statistics, then passes the player record in the
 * answer on as UPDATE_USER_DATA. Most of the work happens in getParams while the request is built:
 * it settles the final score first, so that statistics and server get the same figure.
 */
#include "online/tournament/WinRoundCommand.h"

#include <cmath>

#include "engine/rules/TableRules.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/sound/Sounds.h"
#include "online/data/DataPorts.h"
#include "online/server/ServerCommands.h"
#include "platform/debug/Log.h"
#include "services/stats/Stats.h"
#include "services/stats/StatsVars.h"

namespace online::tournament {

std::string WinRoundCommand::command() const {
    return server::ServerCommands::ROUND;
}

// More than a getter: each call plays the sound, may add the bonus and records the round, so it
// must run only once per won round.
nlohmann::json WinRoundCommand::getParams(platform::mvc::Event&) {
    if (gameModel == nullptr) {
        return nlohmann::json::object();
    }
    frame::models::GameModel& model = *gameModel;
    data::playSound(dispatcher, frame::sound::Sounds::WIN_MATCH);
    const auto table = model.playerTableModel.get();
    const double bonus = model.solitaireBonus.get();
    // The bonus needs a table with all foundations complete. The finite check matters because
    // converting an infinity or NaN to an integer is undefined. A score of 100 with a bonus of
    // 12.7 becomes 112.
    if (table && engine::rules::TableRules::allFoundationsComplete(*table) &&
        std::isfinite(bonus)) {
        // Storing the sum into the 32-bit score cuts any fraction.
        model.playerScore = static_cast<std::int32_t>(model.playerScore.get() + bonus);
    }
    auto& vars = services::stats::StatsVars::instance();
    vars.user_won = true;
    services::stats::TournamentRoundEnd round;
    round.userWon = true;
    // EvaluateTournamentCommand has already counted the new step: with two steps, 2 - 1 reports
    // round 1.
    round.roundNumber = vars.round_number - 1;
    round.tournamentType = vars.tournament_type;
    round.saloonId = vars.saloon_id;
    round.userJokers = vars.user_joker_count;
    round.botJokers = vars.bot_joker_count;
    round.userStuck = vars.is_user_stuck;
    round.botStuck = vars.is_bot_stuck;
    round.isFinal = vars.is_final;
    round.userEnded = vars.user_click_endgame;
    round.botEnded = vars.bot_click_endgame;
    round.duration = vars.game_duration;
    round.botCardsOnFoundations = vars.opponent_cards_foundation;
    round.userCardsOnFoundations = vars.cards_foundation;
    round.model = &model;
    round.botEndedAhead = vars.bot_click_endgame_ahead;
    services::stats::Stats::tournamentRoundEnd(round);
    // Read after the bonus was added.
    return {{"score", model.playerScore.get()}};
}

void WinRoundCommand::handleResult(const nlohmann::json& reply) {
    auto record = reply.find("data");
    // Without an object under "data" nothing is dispatched, so a malformed answer does not reach
    // the user data update.
    if (record == reply.end() || !record->is_object()) {
        platform::debug::Log::warn("tournament", "round answer without a player record");
        return;
    }
    dispatch(frame::core::events::WorldEvent(frame::core::events::WorldEvent::UPDATE_USER_DATA,
                                             *record));
}

}  // namespace online::tournament
