/*
 * Raises a move record with the event's JSON object as details, or with no details key when there
 * is none.
 */
#include "services/tracking/TrackGameMoveCommand.h"

#include "services/tracking/TrackingCommands.h"

namespace services::tracking {

void TrackGameMoveCommand::execute(platform::mvc::Event& event) {
    nlohmann::json out = record(TrackingCommands::MOVE);
    nlohmann::json details = jsonData(event);
    if (details.is_object()) {
        out["details"] = std::move(details);
    }
    request(std::move(out));
}

}  // namespace services::tracking
