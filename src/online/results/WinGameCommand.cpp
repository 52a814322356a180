/*
 * Reports a won game, except for the tutorial, which is closed locally with a reset and
 * SaloonsPanel. For the rest the base execute leads to getParams, where ResultParams may add the
 * bonus to the model's score, and then to handleResult, which picks a panel by the opponent's name
 * and runs the event callback after the teardown.
 */
#include "online/results/WinGameCommand.h"

#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/relay/Panels.h"
#include "online/results/ResultParams.h"

namespace online::results {

using frame::core::events::WorldEvent;
using online::relay::Panels;

void WinGameCommand::execute(platform::mvc::Event& event) {
    if (gameModel == nullptr) {
        return;
    }
    frame::models::GameModel& model = *gameModel;
    if (model.tutorialGameInProgress.get()) {
        model.tutorialGameInProgress = false;
        model.opponentPhoto = std::string();
        model.opponentId = 0;
        dispatch(WorldEvent(WorldEvent::DESTROY_GAME_DATA));
        dispatch(frame::core::events::GameEvent(frame::core::events::GameEvent::RESET,
                                                frame::core::events::ResetGameData{0, true, true}));
        Panels::add(dispatcher, {{"panel", "SaloonsPanel"}});
        return;
    }
    AbstractServerCommand::execute(event);
}

nlohmann::json WinGameCommand::getParams(platform::mvc::Event&) {
    return ResultParams::build(*gameModel);
}

void WinGameCommand::handleResult(const nlohmann::json& reply) {
    frame::models::GameModel& model = *gameModel;
    model.ignoreXPUpdates = false;
    model.pvp = false;
    // A tournament opens no panel here, but the record and the teardown below still run.
    if (!model.tournament.get()) {
        if (model.opponentName.get() == "none") {
            Panels::add(dispatcher, {{"panel", "BonusResultPanel"}});
        } else {
            Panels::add(dispatcher, {{"panel", "PvPResultPanel"}, {"logout", false}});
        }
    }
    // The record's events go out before DESTROY_GAME_DATA, so they are raised while the game data
    // is still in place.
    ResultParams::applyRecord(dispatcher, reply);
    dispatch(WorldEvent(WorldEvent::DESTROY_GAME_DATA));
    eventCallback();
}

}  // namespace online::results
