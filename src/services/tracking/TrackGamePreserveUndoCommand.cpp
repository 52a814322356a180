/*
 * Raises a record holding the command name alone; the event's data is not read.
 */
#include "services/tracking/TrackGamePreserveUndoCommand.h"

#include "services/tracking/TrackingCommands.h"

namespace services::tracking {

void TrackGamePreserveUndoCommand::execute(platform::mvc::Event&) {
    request(record(TrackingCommands::PRESERVE_UNDO));
}

}  // namespace services::tracking
