/*
 * Copies two flags from the event's JSON into an end record and raises it.
 */
#include "services/tracking/TrackGameEndCommand.h"

#include "services/tracking/TrackingCommands.h"

namespace services::tracking {

void TrackGameEndCommand::execute(platform::mvc::Event& event) {
    nlohmann::json data = jsonData(event);
    // Just a JSON true counts; missing data, a missing key or the number 1 gives false.
    auto flag = [&](const char* name) {
        if (!data.is_object()) {
            return false;
        }
        auto found = data.find(name);
        return found != data.end() && found->is_boolean() && found->get<bool>();
    };
    nlohmann::json out = record(TrackingCommands::END);
    out["victory"] = flag("victory");
    out["exit"] = flag("exit");
    request(std::move(out));
}

}  // namespace services::tracking
