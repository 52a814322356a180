/*
 * Takes the score from the event's payload, a 32-bit integer or a JSON number, sends 0 for
 * anything else, and runs the callback when the result arrives.
 */
#include "online/relay/SendPreserveUndoCommand.h"

namespace online::relay {

nlohmann::json SendPreserveUndoCommand::getParams(platform::mvc::Event& event) {
    nlohmann::json score = 0;
    if (const auto* value = event.dataAs<std::int32_t>()) {
        score = *value;
    } else if (const auto* json = event.dataAs<nlohmann::json>(); json && json->is_number()) {
        score = *json;
    }
    return {{"score", score}};
}

void SendPreserveUndoCommand::handleResult(const nlohmann::json&) {
    callback();
}

}  // namespace online::relay
