// CHALLENGE_CANCEL: the challenger withdraws a registered challenge
// ("cancelChallenge" {}); its "ok" answer is not read.
#pragma once

#include "frame/core/commands/AbstractServerCommand.h"

namespace online::challenge {

class CancelChallengeCommand : public frame::core::commands::AbstractServerCommand {
protected:
    std::string command() const override { return "cancelChallenge"; }
    nlohmann::json getParams(platform::mvc::Event&) override { return nlohmann::json::object(); }
};

}  // namespace online::challenge
