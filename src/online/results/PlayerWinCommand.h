// The player has won: once per game, marks the victory, drops every pending
// delayed call of the game, closes the game screen and then reports the win
// (WIN), or in a tournament hands over to its evaluation.
#pragma once

#include "engine/support/DelayedCalls.h"
#include "engine/support/EngineStats.h"
#include "engine/support/GameScreenPort.h"
#include "frame/core/commands/AbstractWorldEngineCommand.h"

namespace online::results {

class PlayerWinCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

private:
    engine::support::DelayedCalls* delayedCalls = nullptr;  // not owned
    engine::support::EngineStats* stats = nullptr;          // not owned
};

}  // namespace online::results
