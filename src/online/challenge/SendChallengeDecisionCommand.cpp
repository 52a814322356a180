/*
 * Answers a challenge with a flag taken from the event as a plain bool or a JSON boolean; any
 * other data counts as a refusal.
 */
#include "online/challenge/SendChallengeDecisionCommand.h"

namespace online::challenge {

nlohmann::json SendChallengeDecisionCommand::getParams(platform::mvc::Event& event) {
    bool accept = false;
    if (const auto* flag = event.dataAs<bool>()) {
        accept = *flag;
    } else if (const auto* json = event.dataAs<nlohmann::json>(); json && json->is_boolean()) {
        accept = json->get<bool>();
    }
    return {{"accept", accept}};
}

}  // namespace online::challenge
