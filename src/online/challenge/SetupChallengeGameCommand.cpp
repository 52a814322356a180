/*
 * Keeps the challenged friend from the event in friend_, so that the request's parameters and the
 * panel for a busy or offline answer concern the same user. An event without a friend, or with an
 * empty user id, stops before the base command runs.
 */
#include "online/challenge/SetupChallengeGameCommand.h"

#include "online/challenge/ChallengeAnswer.h"
#include "online/challenge/ChallengePanels.h"
#include "platform/codec/Convert.h"
#include "platform/debug/Log.h"

namespace online::challenge {

void SetupChallengeGameCommand::execute(platform::mvc::Event& event) {
    const auto* user = event.dataAs<frame::vos::UserPtr>();
    if (user == nullptr || !*user || (*user)->userId.get().empty()) {
        platform::debug::Log::warn("challenge", "a challenge setup without a friend; nothing sent");
        return;
    }
    // Stored before the base execute, since getParams reads friend_ without a null test.
    friend_ = *user;
    AbstractServerCommand::execute(event);
}

nlohmann::json SetupChallengeGameCommand::getParams(platform::mvc::Event&) {
    return {{"friendId", friend_->userId.get()}};
}

void SetupChallengeGameCommand::handleResult(const nlohmann::json& reply) {
    switch (challengeAnswerOf(platform::codec::Convert::member(reply, "data"))) {
        case ChallengeAnswer::Busy:
            ChallengePanels::busy(dispatcher, friend_);
            break;
        case ChallengeAnswer::Offline:
            ChallengePanels::offline(dispatcher, friend_);
            break;
        case ChallengeAnswer::Other:
            break;
    }
}

}  // namespace online::challenge
