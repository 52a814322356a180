#include "engine/commands/PreserveUndoCommand.h"

#include <memory>

#include "engine/commands/EventData.h"
#include "engine/events/GameEvent.h"
#include "engine/events/GamePayloads.h"

namespace engine::commands {

void PreserveUndoCommand::execute(platform::mvc::Event& event) {
    if (gameModel == nullptr) {
        return;
    }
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
    dispatch(events::GameEvent(events::GameEvent::AUTO_PLAY, events::AutoPlayData{[self](bool) {
                                   self->takeSnapshot(false, Redo::Clear);
                               }}));
}

}  // namespace engine::commands
