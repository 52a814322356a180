/*
 * Ties each tracking command class to the text name under which the registry knows it.
 */
#include "services/tracking/TrackingRegistration.h"

#include "frame/core/CommandRegistry.h"
#include "services/tracking/TrackGameCommand.h"
#include "services/tracking/TrackGameEndCommand.h"
#include "services/tracking/TrackGameMoveCommand.h"
#include "services/tracking/TrackGamePreserveUndoCommand.h"
#include "services/tracking/TrackGameStartCommand.h"
#include "services/tracking/TrackGameTurnCardsCommand.h"
#include "services/tracking/TrackGameUndoCommand.h"

namespace services::tracking {

// The names are plain strings, so renaming a class does not change its registered name, and a
// lookup has to use these exact spellings.
void registerTrackingCommands(frame::core::CommandRegistry& registry) {
    registry.registerCommand<TrackGameStartCommand>("TrackGameStartCommand");
    registry.registerCommand<TrackGameMoveCommand>("TrackGameMoveCommand");
    registry.registerCommand<TrackGameTurnCardsCommand>("TrackGameTurnCardsCommand");
    registry.registerCommand<TrackGamePreserveUndoCommand>("TrackGamePreserveUndoCommand");
    registry.registerCommand<TrackGameUndoCommand>("TrackGameUndoCommand");
    registry.registerCommand<TrackGameEndCommand>("TrackGameEndCommand");
    // Stores a record given as event data, which is the form in which the six commands above raise
    // theirs.
    registry.registerCommand<TrackGameCommand>("TrackGameCommand");
}

}  // namespace services::tracking
