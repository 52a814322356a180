#include "online/results/PlayerWinCommand.h"

#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/relay/Panels.h"

namespace online::results {

using frame::core::events::WorldEvent;
using online::relay::Panels;

void PlayerWinCommand::inject(const platform::mvc::Injector& injector) {
    AbstractWorldEngineCommand::inject(injector);
    delayedCalls = injector.get<engine::support::DelayedCalls>();
    stats = injector.get<engine::support::EngineStats>();
}

void PlayerWinCommand::execute(platform::mvc::Event&) {
    if (gameModel == nullptr) {
        return;
    }
    frame::models::GameModel& model = *gameModel;
    if (model.countdownTimer.get()) {
        model.countdown = -1;
    }
    if (model.victoryReported.get()) {
        return;
    }
    model.victoryReported = true;
    model.victory = true;
    model.isPlaying = false;
    dispatch(WorldEvent(WorldEvent::TRACK_GAME_END, nlohmann::json{{"victory", true}}));
    if (delayedCalls != nullptr) {
        delayedCalls->killAllDelayedCalls();
    }
    if (model.tutorialGameInProgress.get() && stats != nullptr) {
        stats->recordFunnel("solitaire_submit");
    }
    if (!model.tournament.get()) {
        Panels::remove(dispatcher, {"AlertPanel", "ExitRequestPanel", "Game", "BonusGame"},
                       std::make_shared<WorldEvent>(WorldEvent::WIN));
        return;
    }
    // The bot's give-up counters live with the statistics, which this build
    // does not map; the bracket follows at once.
    Panels::remove(dispatcher,
                   {"AlertPanel", "ExitRequestPanel", "Game", "BonusGame", "OpponentLeftPanel"},
                   std::make_shared<WorldEvent>(WorldEvent::EVALUATE_TOURNAMENT));
}

}  // namespace online::results
