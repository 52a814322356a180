// Takes back the last undo (GameEvent::REDO); nothing in the game sends it.
#pragma once

#include "engine/commands/EngineCommand.h"

namespace engine::commands {

class RedoCommand : public EngineCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace engine::commands
