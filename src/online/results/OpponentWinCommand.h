// The player has lost, given up or left (data {exit: true}): marks the loss,
// closes the game screen and then reports it (LOSE {silent, exit} with the
// event's callback), or in a tournament hands over to its evaluation. Each
// event runs these steps; there is no guard against repeats.
#pragma once

#include "engine/support/EngineStats.h"
#include "frame/core/commands/AbstractWorldEngineCommand.h"

namespace online::results {

class OpponentWinCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

private:
    engine::support::EngineStats* stats = nullptr;  // not owned
};

}  // namespace online::results
