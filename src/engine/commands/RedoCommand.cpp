/*
 * Moves the newest redo entry back to the undo list and has the table restored from it.
 */
#include "engine/commands/RedoCommand.h"

#include "engine/undo/TableSnapshot.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/WorldEvent.h"

namespace engine::commands {

void RedoCommand::execute(platform::mvc::Event& event) {
    (void)event;
    // Sent even when there is nothing to redo.
    dispatchWorld(frame::core::events::WorldEvent::SEND_REDO);
    if (gameModel == nullptr || gameModel->redo.empty()) {
        return;
    }
    auto snapshot = gameModel->redo.removeAt(gameModel->redo.size() - 1);
    // The last undo entry must again describe the table shown.
    gameModel->undo.push_back(snapshot);
    dispatch(
        frame::core::events::GameEvent(frame::core::events::GameEvent::RESTORE_SNAPSHOT, snapshot));
}

}  // namespace engine::commands
