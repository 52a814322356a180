/*
 * Chooses when the undo step is taken and whether it is a barrier; every path here empties the
 * redo list.
 */
#include "engine/commands/PreserveUndoCommand.h"

#include <memory>

#include "engine/commands/EventData.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"

namespace engine::commands {

void PreserveUndoCommand::execute(platform::mvc::Event& event) {
    if (gameModel == nullptr) {
        return;
    }
    // Tested before the barrier flag, so the first snapshot of a game is never a barrier.
    if (gameModel->isNewGame.get()) {
        gameModel->isNewGame = false;
        takeSnapshot(false, Redo::Clear);
        return;
    }
    if (EventData::isTrue(event.data)) {
        takeSnapshot(true, Redo::Clear);
        return;
    }
    auto self = std::static_pointer_cast<PreserveUndoCommand>(shared_from_this());
    dispatch(frame::core::events::GameEvent(frame::core::events::GameEvent::AUTO_PLAY,
                                            frame::core::events::AutoPlayData{[self](bool) {
                                                // The flag is ignored: the player's own move needs
                                                // its step even if auto-play changed nothing.
                                                self->takeSnapshot(false, Redo::Clear);
                                            }}));
}

}  // namespace engine::commands
