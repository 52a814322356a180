// The bot's solver: one step at a time on the opponent's table, by the fixed
// greedy rules of BotRules; stuck, it uses a magic joker by its chance or
// gives up after a random delay. Each decision writes one trace line.
#pragma once

#include <functional>
#include <string>

#include "engine/bot/BotRules.h"
#include "engine/support/DelayedCalls.h"
#include "engine/support/EngineStats.h"
#include "frame/core/utils/RandomSource.h"
#include "frame/models/GameModel.h"

namespace engine::bot {

enum class StepKind {
    Nothing,  // the loop ends
    NoMove,   // the table changed without a move; the loop goes on
    Move,
};

struct SolverStep {
    StepKind kind = StepKind::Nothing;
    table::DeckPtr source;
    table::DeckPtr target;
    // Bottom first as they lie in the source.
    table::CardList cards;
};

class BasicSolitaireSolver {
public:
    BasicSolitaireSolver(frame::models::GameModel& model, frame::core::utils::RandomSource& random,
                         support::DelayedCalls* delayedCalls, support::EngineStats* stats);

    SolverStep step(const std::function<void()>& onWin, const std::function<void()>& onGiveUp);

    int turnOvers() const { return turnOvers_; }
    // "bot name: Nr | action: ..."
    std::string traceLine(const std::string& text) const;
    // Numbers as the trace shows them: shortest form, no trailing zeros.
    static std::string formatNumber(double value);

private:
    const frame::vos::BotVO* bot() const;
    void trace(const std::string& text) const;
    void giveUp(const std::function<void()>& onGiveUp);

    frame::models::GameModel& model_;
    frame::core::utils::RandomSource& random_;
    support::DelayedCalls* delayedCalls_;  // not owned, may be null
    support::EngineStats* stats_;          // not owned, may be null
    int turnOvers_ = 0;
};

}  // namespace engine::bot
