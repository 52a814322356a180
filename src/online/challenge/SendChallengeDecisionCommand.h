// CHALLENGE_SEND_DECISION: the challenged friend's accept or refusal
// ("challengeDecision" {accept}); its "ok" answer is not read.
#pragma once

#include "frame/core/commands/AbstractServerCommand.h"

namespace online::challenge {

class SendChallengeDecisionCommand : public frame::core::commands::AbstractServerCommand {
protected:
    std::string command() const override { return "challengeDecision"; }
    nlohmann::json getParams(platform::mvc::Event& event) override;
};

}  // namespace online::challenge
