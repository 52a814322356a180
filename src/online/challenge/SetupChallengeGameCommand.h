// SETUP_CHALLENGE_GAME, the challenger's second step: registers the
// challenge ("initiateChallenge"). A busy or offline friend ends it with an
// alert; any other answer waits for the server's "registerChallenge".
#pragma once

#include "frame/core/commands/AbstractServerCommand.h"
#include "frame/vos/UserVO.h"

namespace online::challenge {

class SetupChallengeGameCommand : public frame::core::commands::AbstractServerCommand {
public:
    void execute(platform::mvc::Event& event) override;

protected:
    std::string command() const override { return "initiateChallenge"; }
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;

private:
    frame::vos::UserPtr friend_;
};

}  // namespace online::challenge
