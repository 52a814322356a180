/*
 * Runs one bot turn at a time: it asks BotRules for a decision, then either changes the table
 * itself or returns a SolverStep for the caller to apply. Flips and the waste turn-over happen
 * here and come back as NoMove, while card moves come back as Move with the table's decks not yet
 * changed. The game model is read afresh on each step, and turnOvers_ is the one value of its own
 * that the solver carries from step to step. A Nothing step means that the win or give-up callback
 * has been used or that there was nothing to play on.
 */
#include "engine/bot/BasicSolitaireSolver.h"

#include <charconv>
#include <cmath>

#include "platform/debug/Log.h"

namespace engine::bot {

BasicSolitaireSolver::BasicSolitaireSolver(frame::models::GameModel& model,
                                           frame::core::utils::RandomSource& random,
                                           support::DelayedCalls* delayedCalls,
                                           support::EngineStats* stats)
    : model_(model), random_(random), delayedCalls_(delayedCalls), stats_(stats) {}

std::string BasicSolitaireSolver::formatNumber(double value) {
    // to_chars would write "inf" and "nan", so these values are spelled out first.
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    }
    char buffer[64];
    // The shortest form of a double fits well within 64 characters, so the error code is not
    // checked. A chance of 0.5 times 100 prints "50", but 0.07 times 100 prints
    // "7.000000000000001".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Null without a saloon or a bot, so callers need a fallback. The pointer is borrowed from the
// model and is looked up for each use, not stored.
const frame::vos::BotVO* BasicSolitaireSolver::bot() const {
    const auto& saloon = model_.currentSaloon.get();
    return saloon ? saloon->currentBot.get().get() : nullptr;
}

std::string BasicSolitaireSolver::traceLine(const std::string& text) const {
    const auto* current = bot();
    return "bot name: " + (current ? current->name : std::string()) + " | " + text;
}

void BasicSolitaireSolver::trace(const std::string& text) const {
    platform::debug::Log::debug("bot", traceLine(text));
}

SolverStep BasicSolitaireSolver::step(const std::function<void()>& onWin,
                                      const std::function<void()>& onGiveUp) {
    // This copy of the shared pointer keeps the table alive through the callbacks, even if the
    // model gets another table meanwhile.
    const table::TableModelPtr table = model_.opponentTableModel.get();
    // A pause ends the caller's loop rather than delaying it, and the move count stays as it was.
    if (model_.aiPaused.get() || !table) {
        return {};
    }
    // Counts steps, so flips, turn-overs and stuck turns raise it as well as card moves.
    model_.currentMove = model_.currentMove.get() + 1;
    const BotDecision decision = BotRules::decide(*table, turnOvers_);
    switch (decision.action) {
        case BotAction::Win:
            trace("action: Win");
            if (onWin)
                onWin();
            return {};
        case BotAction::TurnColumnTop:
            BotRules::prepare(decision);
            return {StepKind::NoMove, nullptr, nullptr, {}};
        case BotAction::TableToFoundation:
            trace("action: Table -> Foundation");
            break;
        case BotAction::WasteToFoundation:
            trace("action: Waste -> Foundation");
            break;
        case BotAction::TableToTable:
            trace("action: Table -> Table");
            break;
        case BotAction::WasteToTable:
            trace("action: Waste -> Table");
            break;
        case BotAction::StockClick:
            // The drawn cards must be face up before the move, since applyMove turns up only the
            // card left on top of the source. The draw then leaves through the shared Move return
            // below.
            BotRules::prepare(decision);
            trace("action: Hidden Deck: Click");
            break;
        case BotAction::StockReplace:
            BotRules::turnWasteOver(*table);
            trace("action: Hidden Deck: Replace");
            return {StepKind::NoMove, nullptr, nullptr, {}};
        case BotAction::Stuck: {
            trace("action: Stuck");
            if (!BotRules::holdsAnyCard(*table)) {
                giveUp(onGiveUp);
                return {};
            }
            const auto* current = bot();
            const double chance = current ? current->jokerChance(model_.round.get()) : 0.0;
            model_.aiChanceToUseJoker = chance;
            const std::string percent = formatNumber(chance * 100);
            // With a chance of 0.3, a roll of 0.25 uses the joker and a roll of 0.45 gives up.
            if (random_.next() > chance) {
                trace("action: Try to use Joker " + percent + "% = no success");
                giveUp(onGiveUp);
                return {};
            }
            auto pick = BotRules::findJokerCard(*table, random_);
            if (!pick) {
                giveUp(onGiveUp);
                return {};
            }
            if (stats_)
                ++stats_->bot_joker_count;
            model_.jokersUsed = model_.jokersUsed.get() + 1;
            // The pick may lie face down in the middle of a column or in the stock, where no other
            // step would turn it up.
            pick->card->visible.set(true);
            table::DeckPtr target = BotRules::jokerTarget(*table, *pick);
            // The joker changes what can be played, so the bot may go through the stock the full
            // number of times again.
            turnOvers_ = 0;
            trace("action: Try to use Joker " + percent + "% = success");
            return {StepKind::Move, pick->deck, target, {pick->card}};
        }
    }
    return {StepKind::Move, decision.source, decision.target, decision.cards};
}

// The delay lies between the bot's two limits: 2 and 6 with a roll of 0.25 give 3. A negative or
// non-finite minimum counts as 0, and such a maximum counts as the minimum, which makes the delay
// fixed. The stuck mark is set at once, not after the delay. Without a scheduler the callback runs
// inside step().
void BasicSolitaireSolver::giveUp(const std::function<void()>& onGiveUp) {
    const auto* current = bot();
    double low = current ? current->minTerminateDelay : 0.0;
    double high = current ? current->maxTerminateDelay : 0.0;
    if (!std::isfinite(low) || low < 0)
        low = 0;
    if (!std::isfinite(high) || high < 0)
        high = low;
    const double delay = std::max(0.0, low + random_.next() * (high - low));
    trace("End game: delay = " + formatNumber(delay));
    if (stats_)
        stats_->is_bot_stuck = true;
    if (delayedCalls_ != nullptr) {
        delayedCalls_->delayedCall(delay, onGiveUp);
    } else if (onGiveUp) {
        onGiveUp();
    }
}

}  // namespace engine::bot
