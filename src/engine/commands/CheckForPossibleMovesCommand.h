// The no-more-moves check after every action (GameEvent::CHECK_FOR_LOSE):
// sets noMoreMoves when no useful move is left, and marks the player stuck
// (with the joker highlight sound) the first time only.
#pragma once

#include "engine/commands/EngineCommand.h"

namespace engine::commands {

class CheckForPossibleMovesCommand : public EngineCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace engine::commands
