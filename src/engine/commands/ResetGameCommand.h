// Starts every new game (GameEvent::RESET): clears the game state, deals the
// player's table from the seed and, on the sending path, announces the card
// order to the room and finishes the start when the relay acknowledges it.
// With destroy it clears the table of a game that is thrown away.
#pragma once

#include "engine/commands/EngineCommand.h"

namespace engine::commands {

class ResetGameCommand : public EngineCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace engine::commands
