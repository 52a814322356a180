/*
 * Carries a challenge from the chosen friend to the confirmed stake. execute() stores the friend,
 * handleResult() turns the server's answer into an alert or the confirmation panel, and confirm()
 * runs from that panel's button. confirm() is static and works only on what it is handed, so it
 * does not depend on the command still being alive.
 */
#include "online/challenge/InitiateChallengeGameCommand.h"

#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/challenge/ChallengeAnswer.h"
#include "online/challenge/ChallengePanels.h"
#include "online/friends/FriendRecords.h"
#include "platform/codec/Convert.h"
#include "platform/debug/Log.h"

namespace online::challenge {

using frame::core::events::WorldEvent;

void InitiateChallengeGameCommand::execute(platform::mvc::Event& event) {
    const auto* user = event.dataAs<frame::vos::UserPtr>();
    if (user == nullptr || !*user || (*user)->userId.get().empty()) {
        platform::debug::Log::warn("challenge", "a challenge without a friend; nothing sent");
        return;
    }
    // Set before the base class runs, because getParams() and handleResult() read the friend from
    // here and not from the event.
    friend_ = *user;
    AbstractServerCommand::execute(event);
}

nlohmann::json InitiateChallengeGameCommand::getParams(platform::mvc::Event&) {
    return {{"friendId", friend_->userId.get()}};
}

void InitiateChallengeGameCommand::handleResult(const nlohmann::json& reply) {
    const nlohmann::json& data = platform::codec::Convert::member(reply, "data");
    switch (challengeAnswerOf(data)) {
        case ChallengeAnswer::Busy:
            ChallengePanels::busy(dispatcher, friend_);
            return;
        case ChallengeAnswer::Offline:
            ChallengePanels::offline(dispatcher, friend_);
            return;
        case ChallengeAnswer::Other:
            break;
    }
    // Anything but "busy" or "offline" is tried as a saloon id, so an unknown word or a malformed
    // answer ends at the lookup below.
    const std::string id = online::friends::FriendRecords::boundedText(data);
    frame::vos::SaloonPtr saloon = gameModel != nullptr ? gameModel->getSaloon(id) : nullptr;
    if (!saloon) {
        platform::debug::Log::warn("challenge",
                                   "getChallengeSaloon named no known saloon; dropped");
        return;
    }
    ChallengeOffer offer{friend_, saloon, ChallengePanels::stakeOf(saloon)};
    platform::mvc::EventDispatcher* core = dispatcher;
    frame::models::GameModel* model = gameModel;
    // The callback captures copies and no this pointer, so it can outlive the command. The core
    // and the model are bare pointers and must still exist when the button is pressed.
    ChallengePanels::saloonPanel(core, offer,
                                 [core, model, offer] { confirm(core, model, offer); });
}

void InitiateChallengeGameCommand::confirm(platform::mvc::EventDispatcher* core,
                                           frame::models::GameModel* model,
                                           const ChallengeOffer& offer) {
    if (core == nullptr || model == nullptr || !model->player.get()) {
        return;
    }
    // A balance equal to the stake may challenge.
    if (model->player.get()->coins.get() < offer.stake) {
        // With 40 coins and a stake of 50 the alert appears; after a purchase the same offer is
        // tested again against the new balance, and the alert returns if it is still too low.
        ChallengePanels::noCoins(core, [core, model, offer] { confirm(core, model, offer); });
        return;
    }
    WorldEvent setup(WorldEvent::SETUP_CHALLENGE_GAME, offer.user);
    core->dispatchEvent(setup);
}

}  // namespace online::challenge
