// Returns to the current saloon on the open game-server session (the guest
// button after a logout): joins it, or the highest open saloon when there is
// none. The logout cleared the lobby flag, so the join's answer rebuilds the lobby.
#pragma once

#include "frame/core/commands/AbstractWorldEngineCommand.h"

namespace online::data {

class FinishUserLoadCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace online::data
