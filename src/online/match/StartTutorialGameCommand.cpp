/*
 * Prepares the model for a fixed first game and deals it without asking the server. The tutor's
 * identity and the tutorial flags are written first, then RESET carries a continuation that copies
 * the table and opens the screen. The starter serves only to track the start; no stake is taken.
 */
#include "online/match/StartTutorialGameCommand.h"

#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/models/GameModel.h"
#include "online/relay/Panels.h"
#include "services/stats/Funnel.h"
#include "services/stats/Stats.h"

namespace online::match {

void StartTutorialGameCommand::inject(const platform::mvc::Injector& injector) {
    AbstractWorldEngineCommand::inject(injector);
    starter_.inject(injector);
}

void StartTutorialGameCommand::execute(platform::mvc::Event&) {
    if (gameModel == nullptr) {
        return;
    }
    frame::models::GameModel& model = *gameModel;
    services::stats::Stats::seedsRoundStart();
    services::stats::Funnel::record("initServiceComplete");
    model.tutorialGameInProgress = true;
    model.aiPaused = true;
    model.opponentId = -1;
    model.opponentName = std::string(TUTOR_NAME);
    model.opponentPhoto = std::string(TUTOR_PHOTO);
    const auto& player = model.player.get();
    // The tutor borrows the player's own flag and saloons; without a player both stay empty.
    model.opponentFlag = player ? player->flag() : std::string();
    model.opponentSaloons = player ? player->saloons.get() : std::vector<std::string>{};
    // The seed is the constant 0, the same as in the RESET below, so nothing is drawn at random.
    starter_.trackStart(0);
    frame::models::GameModel* target = gameModel;
    platform::mvc::EventDispatcher* core = dispatcher;
    dispatch(frame::core::events::GameEvent(
        frame::core::events::GameEvent::RESET, frame::core::events::ResetGameData{0, false, false},
        [target, core] {
            if (const auto& table = target->playerTableModel.get()) {
                target->opponentTableModel = table->clone();
            }
            online::relay::Panels::add(core, {{"panel", "Game"}});
        }));
}

}  // namespace online::match
