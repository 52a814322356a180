/*
 * Answers through the event itself: the sender's barrier flag goes in and the snapshot comes out
 * in the same field.
 */
#include "engine/commands/MakeSnapshotCommand.h"

#include "engine/commands/EventData.h"
#include "engine/undo/TableSnapshot.h"

namespace engine::commands {

void MakeSnapshotCommand::execute(platform::mvc::Event& event) {
    // Read first, because event.data is overwritten below.
    const bool barrier = EventData::isTrue(event.data);
    const table::TableModelPtr table = gameModel ? gameModel->playerTableModel.get() : nullptr;
    if (!table) {
        event.data = undo::TableSnapshotPtr();
        return;
    }
    const auto& undo = gameModel->undo;
    // Null for the first snapshot of a round.
    const undo::TableSnapshot* previous = undo.empty() ? nullptr : undo.items().back().get();
    event.data = undo::TableSnapshot::take(*table, gameModel->playerScore.get(), barrier, previous);
}

}  // namespace engine::commands
