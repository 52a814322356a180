/*
 * Ends a lost game in one of two ways: a tutorial game is reset locally and returns to
 * SaloonsPanel, while other games go through the base execute, with getParams supplying the body
 * and handleResult taking the reply. The silent and exit flags are kept in members because those
 * later steps need them and do not read the event. handleResult opens the panel and applies the
 * record before the teardown, and runs the event callback last.
 */
#include "online/results/LoseGameCommand.h"

#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "online/relay/Panels.h"
#include "online/results/ResultParams.h"

namespace online::results {

using frame::core::events::WorldEvent;
using online::relay::Panels;

void LoseGameCommand::execute(platform::mvc::Event& event) {
    if (gameModel == nullptr) {
        return;
    }
    if (const auto* data = event.dataAs<nlohmann::json>(); data && data->is_object()) {
        // A missing key or a value that is not a boolean counts as false, so {"silent": 1} is not
        // silent.
        auto flag = [&](const char* key) {
            auto found = data->find(key);
            return found != data->end() && found->is_boolean() && found->get<bool>();
        };
        silent_ = flag("silent");
        exit_ = flag("exit");
    }
    frame::models::GameModel& model = *gameModel;
    if (model.tutorialGameInProgress.get()) {
        // Cleared before the events go out, so their listeners no longer see a tutorial game in
        // progress.
        model.tutorialGameInProgress = false;
        model.opponentPhoto = std::string();
        dispatch(WorldEvent(WorldEvent::DESTROY_GAME_DATA));
        dispatch(frame::core::events::GameEvent(frame::core::events::GameEvent::RESET,
                                                frame::core::events::ResetGameData{0, true, true}));
        Panels::add(dispatcher, {{"panel", "SaloonsPanel"}});
        return;
    }
    requestName_ = model.bonusGameInProgress.get() ? "winGame" : "loseGame";
    AbstractServerCommand::execute(event);
}

nlohmann::json LoseGameCommand::getParams(platform::mvc::Event&) {
    nlohmann::json params = ResultParams::build(*gameModel);
    params["exit"] = exit_;
    return params;
}

void LoseGameCommand::handleResult(const nlohmann::json& reply) {
    frame::models::GameModel& model = *gameModel;
    dispatch(frame::sound::ExternalSoundEvent(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                              std::string(frame::sound::Sounds::LOSE_MATCH)));
    model.ignoreXPUpdates = false;
    model.pvp = false;
    // Silence covers the panel alone: the sound has already been dispatched, and the record and
    // teardown below still run.
    if (!silent_ && !model.tournament.get()) {
        if (model.opponentName.get() == "none") {
            Panels::add(dispatcher, {{"panel", "BonusResultPanel"}});
        } else {
            Panels::add(dispatcher, {{"panel", "PvPLosePanel"}});
        }
    }
    ResultParams::applyRecord(dispatcher, reply);
    dispatch(WorldEvent(WorldEvent::DESTROY_GAME_DATA));
    eventCallback();
}

}  // namespace online::results
