#include "engine/commands/RedoCommand.h"

#include "engine/events/GameEvent.h"
#include "engine/undo/TableSnapshot.h"
#include "online/events/WorldEvent.h"

namespace engine::commands {

void RedoCommand::execute(platform::mvc::Event& event) {
    (void)event;
    dispatchWorld(online::events::WorldEvent::SEND_REDO);
    if (gameModel == nullptr || gameModel->redo.empty()) {
        return;
    }
    auto snapshot = gameModel->redo.removeAt(gameModel->redo.size() - 1);
    gameModel->undo.push_back(snapshot);
    dispatch(events::GameEvent(events::GameEvent::RESTORE_SNAPSHOT, snapshot));
}

}  // namespace engine::commands
