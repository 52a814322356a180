#include "engine/commands/ResetGameCommand.h"

#include <memory>

#include "engine/commands/AIPlayCommand.h"
#include "engine/commands/EventData.h"
#include "engine/deal/TableDealer.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/WorldEvent.h"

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

    // The deal reads tutorialGameInProgress only, which the round keeps.
    deal::Deal dealt = deal::TableDealer::deal(seed, model.tutorialGameInProgress.get());
    AIPlayCommand::reset();
    if (screen != nullptr) {
        screen->resetDropTargets();
    }
    frame::models::RoundState round;
    round.seed = seed;
    round.playerTable = dealt.table;
    if (request.destroy) {
        round.gameCancelled.reset();
        // The results and the reconnection also pass noSend, which clears the scores.
        if (!request.noSend) {
            round.match.reset();
        }
    }
    model.startRound(round);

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
