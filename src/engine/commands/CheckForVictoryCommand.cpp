/*
 * Declares the player's win once all foundations are complete: the state changes at once, and
 * PLAYER_WIN follows some frames later.
 */
#include "engine/commands/CheckForVictoryCommand.h"

#include "engine/rules/TableRules.h"
#include "frame/core/events/WorldEvent.h"

namespace engine::commands {

void CheckForVictoryCommand::execute(platform::mvc::Event& event) {
    (void)event;
    // The first winner stands, and a victory already found is not announced twice.
    if (gameModel == nullptr || gameModel->opponentWon.get() || gameModel->victory.get()) {
        return;
    }
    const table::TableModelPtr table = gameModel->playerTableModel.get();
    // Without a table this stores false.
    gameModel->victory = table && rules::TableRules::allFoundationsComplete(*table);
    if (!gameModel->victory.get()) {
        return;
    }
    if (stats) {
        stats->completed = true;
        if (gameModel->tutorialGameInProgress.get()) {
            stats->recordFunnel("solitaire_complete");
        }
    }
    // Play stops before the announcement is due, so the bot's loop ends at its next check instead
    // of playing on during the wait.
    gameModel->isPlaying = false;
    if (delayedCalls == nullptr) {
        dispatchWorld(frame::core::events::WorldEvent::PLAYER_WIN);
        return;
    }
    // The dispatcher outlives every delayed call: both belong to the app.
    platform::mvc::EventDispatcher* core = dispatcher;
    delayedCalls->delayedCallFrames(ANNOUNCE_FRAMES, [core] {
        if (core != nullptr) {
            frame::core::events::WorldEvent win(frame::core::events::WorldEvent::PLAYER_WIN);
            core->dispatchEvent(win);
        }
    });
}

}  // namespace engine::commands
