// The bot's step loop on the opponent's table (GameEvent::AI_PLAY): a random
// pause from the current bot's parameters, one solver step, again. At most
// one loop runs per game, and none while a relayed human opponent owns the
// opponent's table. The new-game reset ends every loop (reset()).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/bot/BasicSolitaireSolver.h"
#include "engine/commands/EngineCommand.h"

namespace engine::commands {

class AIPlayCommand : public EngineCommand {
public:
    void execute(platform::mvc::Event& event) override;

    // Clears the loop-running flag and retires every loop started so far.
    static void reset();
    static bool loopRunning() { return loopRunning_; }
    // True while a loop of the current game is alive.
    static bool loopActive() { return activeLoop_ != 0; }

private:
    void nextStep();
    // One solver step; false when the loop ends.
    bool runStep();
    void endLoop();
    bool current() const { return loop_ != 0 && loop_ == activeLoop_; }
    void onWin();

    std::unique_ptr<bot::BasicSolitaireSolver> solver_;
    std::uint64_t loop_ = 0;
    support::DelayedCallId pending_ = 0;

    static bool loopRunning_;
    static std::uint64_t activeLoop_;
    static std::uint64_t nextLoop_;
};

}  // namespace engine::commands
