/*
 * Resets the table through an event and then clears the match fields of the model. The reset goes
 * first, so its listeners still see the old room, tournament and opponent.
 */
#include "online/match/DestroyGameDataCommand.h"

#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/models/GameModel.h"
#include "online/relay/OpponentWatcher.h"

namespace online::match {

void DestroyGameDataCommand::execute(platform::mvc::Event&) {
    if (gameModel == nullptr) {
        return;
    }
    dispatch(frame::core::events::GameEvent(frame::core::events::GameEvent::RESET,
                                            frame::core::events::ResetGameData{0, false, true}));
    frame::models::GameModel& model = *gameModel;
    model.victoryReported = false;
    model.roomId = -1;
    model.tournament = nullptr;
    model.opponentTableModel = nullptr;
    if (auto watcher = model.opponentWatcher.get()) {
        // Called explicitly, so the watcher is shut down even if something else still holds it.
        watcher->destroy();
        model.opponentWatcher = nullptr;
    }
}

}  // namespace online::match
