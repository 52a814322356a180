// The data of WorldEvent::ResetCooldown when the screen that asked must hear
// of a refusal: the request's parameters {gameType, quantity} and what to run
// when the server refuses the reset. Plain JSON parameters are taken as well.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/mvc/Event.h"

namespace online::data {

struct ResetCooldownRequest {
    nlohmann::json params;
    platform::mvc::Callback onRefused;
};

}  // namespace online::data
