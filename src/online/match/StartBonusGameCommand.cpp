/*
 * Once the server has answered, sets up a solo round locally: a drawn seed is tracked and dealt,
 * the victory and lose checks run, and the model is marked before the screen opens. The reply's
 * content is not read.
 */
#include "online/match/StartBonusGameCommand.h"

#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/models/GameModel.h"
#include "online/server/GameTypes.h"
#include "services/stats/Stats.h"

namespace online::match {

using frame::core::events::GameEvent;

void StartBonusGameCommand::inject(const platform::mvc::Injector& injector) {
    AbstractServerCommand::inject(injector);
    starter_.inject(injector);
}

nlohmann::json StartBonusGameCommand::getParams(platform::mvc::Event&) {
    return {{"gameType", online::server::GameTypes::BONUS}};
}

void StartBonusGameCommand::handleResult(const nlohmann::json&) {
    frame::models::GameModel& model = *gameModel;
    model.opponentName = std::string("none");
    const std::uint32_t seed = starter_.drawBonusSeed();
    starter_.trackStart(seed);
    // Uses the seed just tracked, so the statistics and the deal agree. The events after it act on
    // the new deal and must follow it.
    dispatch(GameEvent(GameEvent::RESET, frame::core::events::ResetGameData{seed, true, false}));
    dispatch(GameEvent(GameEvent::PRESERVE_UNDO));
    dispatch(GameEvent(GameEvent::CHECK_FOR_VICTORY));
    dispatch(GameEvent(GameEvent::CHECK_FOR_LOSE));
    // Both flags are set before openGame, so the new screen finds them in place.
    model.pvp = false;
    model.bonusGameInProgress = true;
    services::stats::Stats::bonusRoundStart(starter_.currentSaloonId());
    starter_.openGame({"Leaderboard", "ChallengeTypePanel", "SaloonsPanel"}, "BonusGame");
}

}  // namespace online::match
