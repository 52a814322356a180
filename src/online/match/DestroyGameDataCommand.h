// Ends every game: a destroying reset, then no room, no tournament, no
// opponent table and no opponent watcher. Harmless when run twice.
#pragma once

#include "frame/core/commands/AbstractWorldEngineCommand.h"

namespace online::match {

class DestroyGameDataCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace online::match
