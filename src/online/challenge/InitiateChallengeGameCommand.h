// INITIATE_CHALLENGE_GAME, the challenger's first step: asks the server for
// the saloon of a challenge to a friend ("getChallengeSaloon"). A busy or
// offline friend ends it with an alert; a saloon opens the confirmation
// panel, whose accept checks the coin stake and then raises
// SETUP_CHALLENGE_GAME with the friend.
#pragma once

#include "frame/core/commands/AbstractServerCommand.h"
#include "frame/vos/UserVO.h"
#include "online/challenge/ChallengeOffer.h"

namespace online::challenge {

class InitiateChallengeGameCommand : public frame::core::commands::AbstractServerCommand {
public:
    void execute(platform::mvc::Event& event) override;

    // The accept of the confirmation: the coin test, then SETUP_CHALLENGE_GAME;
    // short of coins, the alert whose coin shop runs this again on success.
    static void confirm(platform::mvc::EventDispatcher* core, frame::models::GameModel* model,
                        const ChallengeOffer& offer);

protected:
    std::string command() const override { return "getChallengeSaloon"; }
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;

private:
    frame::vos::UserPtr friend_;
};

}  // namespace online::challenge
