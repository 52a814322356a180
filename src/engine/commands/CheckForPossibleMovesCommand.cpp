/*
 * Works out noMoreMoves anew on each run and compares it with the previous result, so that a
 * continuing dead end is not announced again.
 */
#include "engine/commands/CheckForPossibleMovesCommand.h"

#include "engine/rules/HintRules.h"
#include "frame/sound/Sounds.h"

namespace engine::commands {

void CheckForPossibleMovesCommand::execute(platform::mvc::Event& event) {
    (void)event;
    if (gameModel == nullptr || gameModel->victory.get()) {
        return;
    }
    // Must be read before the reset on the next line, which would wipe out the previous result.
    const bool wasStuck = gameModel->noMoreMoves.get();
    gameModel->noMoreMoves = false;
    if (stats)
        stats->is_user_stuck = false;
    const table::TableModelPtr table = gameModel->playerTableModel.get();
    // A missing table counts as not stuck.
    if (!table || rules::HintRules::hasUsefulMove(*table)) {
        return;
    }
    gameModel->noMoreMoves = true;
    if (!wasStuck) {
        if (stats)
            stats->is_user_stuck = true;
        playSound(frame::sound::Sounds::MAGIC_JOKER_HIGHLIGHT);
    }
}

}  // namespace engine::commands
