/*
 * Copies a snapshot from the event's data into the player's table, then sets the score; a missing
 * snapshot or table leaves both unchanged.
 */
#include "engine/commands/RestoreSnapshotCommand.h"

#include "engine/undo/TableSnapshot.h"

namespace engine::commands {

void RestoreSnapshotCommand::execute(platform::mvc::Event& event) {
    const auto* snapshot = event.dataAs<undo::TableSnapshotPtr>();
    const table::TableModelPtr table = gameModel ? gameModel->playerTableModel.get() : nullptr;
    if (snapshot == nullptr || !*snapshot || !table) {
        return;
    }
    (*snapshot)->restoreInto(*table);
    gameModel->playerScore = (*snapshot)->score;
}

}  // namespace engine::commands
