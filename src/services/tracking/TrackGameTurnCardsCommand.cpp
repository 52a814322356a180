/*
 * Copies the turned cards and two flags from the event's JSON into a turn record; without a JSON
 * object the details stay an empty object.
 */
#include "services/tracking/TrackGameTurnCardsCommand.h"

#include "services/tracking/TrackingCommands.h"

namespace services::tracking {

void TrackGameTurnCardsCommand::execute(platform::mvc::Event& event) {
    nlohmann::json data = jsonData(event);
    nlohmann::json details = nlohmann::json::object();
    if (data.is_object()) {
        auto cards = data.find("cards");
        // Cards that are missing or not text are recorded as an empty string.
        details["cards"] = cards != data.end() && cards->is_string() ? *cards : nlohmann::json("");
        details["value"] = data.value("value", false);
        details["joker"] = data.value("joker", false);
    }
    nlohmann::json out = record(TrackingCommands::TURN_CARDS);
    out["details"] = std::move(details);
    request(std::move(out));
}

}  // namespace services::tracking
