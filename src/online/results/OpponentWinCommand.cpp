/*
 * Marks the game as lost, tracks its end and closes the open panels, giving Panels::remove the
 * event that carries the flow on. Outside a tournament, or when silent, that event is LOSE with
 * both flags and the original callback; otherwise it is EVALUATE_TOURNAMENT, which takes neither.
 */
#include "online/results/OpponentWinCommand.h"

#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/relay/Panels.h"

namespace online::results {

using frame::core::events::WorldEvent;
using online::relay::Panels;

void OpponentWinCommand::inject(const platform::mvc::Injector& injector) {
    AbstractWorldEngineCommand::inject(injector);
    stats = injector.get<engine::support::EngineStats>();
}

void OpponentWinCommand::execute(platform::mvc::Event& event) {
    if (gameModel == nullptr) {
        return;
    }
    frame::models::GameModel& model = *gameModel;
    const auto* data = event.dataAs<nlohmann::json>();
    const bool hasData = data != nullptr && data->is_object();
    bool exit = false;
    if (hasData) {
        auto found = data->find("exit");
        exit = found != data->end() && found->is_boolean() && found->get<bool>();
    }
    // Silent means an object came without exit set to true: {} gives true, {"exit": true} gives
    // false, and an event with no JSON object gives false as well.
    const bool silent = hasData && !exit;
    model.lose = true;
    model.isPlaying = false;
    dispatch(
        WorldEvent(WorldEvent::TRACK_GAME_END, nlohmann::json{{"victory", false}, {"exit", exit}}));
    if (model.tutorialGameInProgress.get() && stats != nullptr) {
        stats->recordFunnel("solitaire_submit");
    }
    // A silent loss takes this path even in a tournament, so this command raises no evaluation for
    // it.
    if (!model.tournament.get() || silent) {
        Panels::remove(dispatcher, {"AlertPanel", "ExitRequestPanel", "Game", "BonusGame"},
                       std::make_shared<WorldEvent>(
                           WorldEvent::LOSE, nlohmann::json{{"silent", silent}, {"exit", exit}},
                           event.callback));
        return;
    }
    Panels::remove(dispatcher, {"AlertPanel", "ExitRequestPanel", "Game"},
                   std::make_shared<WorldEvent>(WorldEvent::EVALUATE_TOURNAMENT));
}

}  // namespace online::results
