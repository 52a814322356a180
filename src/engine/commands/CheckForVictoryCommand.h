// The victory check (GameEvent::CHECK_FOR_VICTORY): when the player's four
// foundations are complete, marks the victory and announces the player's win
// 37 display frames later, unless the opponent has won first.
#pragma once

#include "engine/commands/EngineCommand.h"

namespace engine::commands {

class CheckForVictoryCommand : public EngineCommand {
public:
    static constexpr int ANNOUNCE_FRAMES = 37;
    void execute(platform::mvc::Event& event) override;
};

}  // namespace engine::commands
