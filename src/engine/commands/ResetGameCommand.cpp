#include "engine/commands/ResetGameCommand.h"

#include <memory>

#include "engine/commands/AIPlayCommand.h"
#include "engine/commands/EventData.h"
#include "engine/deal/TableDealer.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/runtime/Timer.h"

namespace engine::commands {

void ResetGameCommand::execute(platform::mvc::Event& event) {
    if (gameModel == nullptr) {
        return;
    }
    frame::models::GameModel& model = *gameModel;
    const frame::core::events::ResetGameData request = EventData::reset(event.data);
    const std::uint32_t seed = request.destroy ? 0 : request.sequence;

    if (screen != nullptr) {
        screen->unlockInput();
    }
    // Cancels, among others, a victory announcement still waiting out its
    // frames and the bot's next step.
    if (delayedCalls != nullptr) {
        delayedCalls->killAllDelayedCalls();
    }

    model.gameFinished = false;
    model.countdown = 0;
    model.magicJokerInProgress = false;
    model.jokerRequestUsed = false;
    model.isVirtual = false;
    model.isNewGame = true;
    model.hintCountdown = frame::models::GameModel::HINT_TIME;
    model.jokersUsed = 0;
    model.seed = seed;
    deal::Deal dealt = deal::TableDealer::deal(seed, model.tutorialGameInProgress.get());
    AIPlayCommand::reset();
    if (screen != nullptr) {
        screen->resetDropTargets();
    }
    model.playerTableModel = dealt.table;
    model.undo.clear();
    model.redo.clear();
    model.undoEnabled = false;
    model.chatMessage = nullptr;
    model.victory = false;
    model.lose = false;
    model.magicJokerActive = false;
    model.magicJokerInProgress = false;
    if (!request.destroy) {
        model.gameCancelled = false;
    }
    if (!request.destroy || request.noSend) {
        model.direct = false;
        model.opponentWon = false;
        model.playerScore = 0;
        model.opponentScore = 0;
    }
    model.currentMove = 0;
    model.noMoreMoves = false;
    model.gameControlsEnabled = true;
    model.bonusGameInProgress = false;
    if (const auto& timer = model.countdownTimer.get(); timer && timer->running()) {
        timer->stop();
    }
    model.countdownTimer = nullptr;
    model.opponentCountdown = false;

    if (request.destroy || request.noSend) {
        return;
    }
    auto self = shared_from_this();
    const table::TableModelPtr table = dealt.table;
    platform::mvc::Callback done = event.callback;
    frame::core::events::WorldEvent send(frame::core::events::WorldEvent::SEND_CARDS_SEQUENCE,
                                         dealt.sequence, [this, self, table, done] {
                                             // A later reset has dealt another table: this start is
                                             // over.
                                             if (gameModel->playerTableModel.get() != table) {
                                                 return;
                                             }
                                             gameModel->opponentTableModel = table->clone();
                                             gameModel->isPlaying = true;
                                             dispatchActionEnd();
                                             if (done) {
                                                 done();
                                             }
                                         });
    dispatch(send);
}

}  // namespace engine::commands
