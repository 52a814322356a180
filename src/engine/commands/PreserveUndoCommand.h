// Ends every action of the player with an undo step (GameEvent::PRESERVE_UNDO):
// the fresh deal's and a joker's barrier at once, any other after auto-play
// has settled the table.
#pragma once

#include "engine/commands/EngineCommand.h"

namespace engine::commands {

class PreserveUndoCommand : public EngineCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace engine::commands
