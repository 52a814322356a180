/*
 * Drives the solver in a loop of pause, step and move, where the static activeLoop_ names the one
 * loop allowed to go on. Each command keeps its own number in loop_ and stops as soon as the two
 * differ, so reset() can retire a loop without reaching its object. A waiting delayed call holds
 * the command alive, and the command owns the solver. Moves are applied here, and foundation moves
 * are announced for scoring.
 */
#include "engine/commands/AIPlayCommand.h"

#include "engine/bot/BotRules.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/vos/Int32.h"

namespace engine::commands {

using frame::core::events::WorldEvent;

// Set once a loop has seen the game playing, which is later than the loop's start.
bool AIPlayCommand::loopRunning_ = false;
std::uint64_t AIPlayCommand::activeLoop_ = 0;
// Starts at 1 because 0 means no loop, and reset() leaves it alone, so an old command never
// matches a newer loop.
std::uint64_t AIPlayCommand::nextLoop_ = 1;

// A pending delayed call is not cancelled: it still fires, finds that its loop is no longer
// current and does nothing.
void AIPlayCommand::reset() {
    loopRunning_ = false;
    activeLoop_ = 0;
}

void AIPlayCommand::execute(platform::mvc::Event& event) {
    (void)event;
    if (gameModel == nullptr || gameModel->bonusGameInProgress.get()) {
        return;
    }
    if (gameModel->isPlaying.get() && loopRunning_) {
        return;
    }
    // A second AI_PLAY of the same game would start a second bot playing the
    // same table twice as fast.
    if (activeLoop_ != 0) {
        return;
    }
    loop_ = nextLoop_++;
    activeLoop_ = loop_;
    solver_ =
        std::make_unique<bot::BasicSolitaireSolver>(*gameModel, random(), delayedCalls, stats);
    nextStep();
}

void AIPlayCommand::endLoop() {
    if (pending_ != 0 && delayedCalls != nullptr) {
        delayedCalls->cancel(pending_);
    }
    pending_ = 0;
    // A retired loop that ends late must not clear the number of the loop that replaced it.
    if (current()) {
        activeLoop_ = 0;
    }
    loop_ = 0;
}

void AIPlayCommand::nextStep() {
    // Zero pauses run the steps one after another in this loop rather than
    // by recursion, so a whole game at zero pauses needs no deep stack.
    while (current()) {
        frame::models::GameModel& model = *gameModel;
        // The end of play stops the loop only after play has been seen. A loop started before
        // isPlaying is set goes on stepping.
        if (!model.isPlaying.get() && loopRunning_) {
            loopRunning_ = false;
            endLoop();
            return;
        }
        if (model.isPlaying.get() && !loopRunning_) {
            loopRunning_ = true;
        }
        const auto& saloon = model.currentSaloon.get();
        const auto& botVO = saloon ? saloon->currentBot.get() : nullptr;
        std::pair<double, double> range =
            botVO ? botVO->aiDelayRange(model.round.get())
                  : std::pair<double, double>{frame::vos::BotVO::FALLBACK_MIN_AI_DELAY,
                                              frame::vos::BotVO::FALLBACK_MAX_AI_DELAY};
        // A range of 1 to 3 with a roll of 0.25 gives a pause of 1.5.
        double pause = range.first + random().next() * (range.second - range.first);
        // Written as a negation so that NaN also becomes 0.
        if (!(pause > 0)) {
            pause = 0;
        }
        if (pause == 0 || delayedCalls == nullptr) {
            if (!runStep()) {
                return;
            }
            continue;
        }
        auto self = std::static_pointer_cast<AIPlayCommand>(shared_from_this());
        pending_ = delayedCalls->delayedCall(pause, [self] {
            // Cleared first, because this call has already fired and endLoop() would otherwise try
            // to cancel it.
            self->pending_ = 0;
            if (self->current() && self->runStep()) {
                self->nextStep();
            }
        });
        return;
    }
}

bool AIPlayCommand::runStep() {
    frame::models::GameModel& model = *gameModel;
    // The opponent's table belongs to the relayed human: the bot must not
    // turn, draw or move anything on it.
    if (model.opponentWatcher.get()) {
        endLoop();
        return false;
    }
    auto self = std::static_pointer_cast<AIPlayCommand>(shared_from_this());
    // The give-up may run after a delay, when this loop has ended, so its callback needs only the
    // dispatcher and not the command.
    platform::mvc::EventDispatcher* core = dispatcher;
    const bot::SolverStep step =
        solver_->step([self] { self->onWin(); },
                      [core] {
                          if (core != nullptr) {
                              WorldEvent giveUp(WorldEvent::OPPONENT_GIVE_UP);
                              core->dispatchEvent(giveUp);
                          }
                      });
    switch (step.kind) {
        case bot::StepKind::Nothing:
            endLoop();
            return false;
        case bot::StepKind::NoMove:
            return true;
        case bot::StepKind::Move:
            break;
    }
    // Checked again between decision and move: if a human has taken over the table by now, the
    // move is dropped.
    if (model.opponentWatcher.get()) {
        endLoop();
        return false;
    }
    if (auto placed = bot::BotRules::applyMove(step.source, step.target, step.cards)) {
        dispatch(WorldEvent(WorldEvent::UPDATE_POINTS,
                            frame::core::events::UpdatePointsData{placed, false, {}, {}}));
    }
    // The points event may have led to a reset, which retires this loop.
    return current();
}

// Called from inside the solver's step, which then returns Nothing, and that ends the loop. The
// result and score are set before the event goes out, so its listeners see the finished game. A
// non-finite bonus adds nothing.
void AIPlayCommand::onWin() {
    frame::models::GameModel& model = *gameModel;
    model.isPlaying = false;
    model.lose = true;
    const double bonus = model.solitaireBonus.get();
    model.opponentScore =
        frame::vos::toInt32(model.opponentScore.get() + (std::isfinite(bonus) ? bonus : 0.0));
    loopRunning_ = false;
    dispatch(WorldEvent(WorldEvent::OPPONENT_WIN));
}

}  // namespace engine::commands
