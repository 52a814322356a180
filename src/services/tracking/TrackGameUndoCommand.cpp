/*
 * Raises a record with nothing but the command name, whatever the event carries.
 */
#include "services/tracking/TrackGameUndoCommand.h"

#include "services/tracking/TrackingCommands.h"

namespace services::tracking {

void TrackGameUndoCommand::execute(platform::mvc::Event&) {
    request(record(TrackingCommands::UNDO));
}

}  // namespace services::tracking
