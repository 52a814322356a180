// Copies the player's thirteen decks and score into a new TableSnapshot
// (GameEvent::MAKE_SNAPSHOT) and hands it back in the event's data.
#pragma once

#include "engine/commands/EngineCommand.h"

namespace engine::commands {

class MakeSnapshotCommand : public EngineCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace engine::commands
