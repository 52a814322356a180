// The idle hint (GameEvent::HINT): shows one suggested move as a "hint"
// animation, or points at the joker button when there is none. Silent during
// a joker, in the tutorial game and while an end-game countdown runs.
#pragma once

#include "engine/commands/EngineCommand.h"

namespace engine::commands {

class HintCommand : public EngineCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace engine::commands
