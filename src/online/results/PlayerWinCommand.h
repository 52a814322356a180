// The player has won: once per game, marks the victory, drops every pending
// delayed call of the game, closes the game screen and then reports the win
// (WIN), or in a tournament hands over to its evaluation. A tournament bot
// that ended its game while not ahead is shown as having left, for a few
// seconds, before the bracket comes back.
#pragma once

#include <cstdint>

#include "engine/support/DelayedCalls.h"
#include "engine/support/EngineStats.h"
#include "engine/support/GameScreenPort.h"
#include "frame/core/commands/AbstractWorldEngineCommand.h"

namespace platform::runtime {
class TimerQueue;
}

namespace online::results {

class PlayerWinCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    // How long the opponent-left notice stays before the bracket.
    static constexpr std::int64_t OPPONENT_LEFT_MS = 5000;

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

private:
    // Closes the game and its notices, then hands over to the bracket.
    static void evaluateTournament(platform::mvc::EventDispatcher* core);

    engine::support::DelayedCalls* delayedCalls = nullptr;  // not owned
    engine::support::EngineStats* stats = nullptr;          // not owned
    engine::support::GameScreenPort* screen = nullptr;      // not owned
    platform::runtime::TimerQueue* timers = nullptr;        // not owned
};

}  // namespace online::results
