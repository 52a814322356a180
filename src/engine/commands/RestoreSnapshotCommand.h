// Puts the player's table back to a snapshot (GameEvent::RESTORE_SNAPSHOT):
// new copies of its decks replace the table's, and the score is restored.
#pragma once

#include "engine/commands/EngineCommand.h"

namespace engine::commands {

class RestoreSnapshotCommand : public EngineCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace engine::commands
