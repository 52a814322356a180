/*
 * Follows one registered challenge up to its closing message. execute() checks the registration,
 * looks up saloon and opponent, ends an older wait for the same game model, then subscribes to
 * server data and opens a panel or refuses. onMessage() ends the wait on a closing command and
 * starts the game or tells the side concerned. The listener holds a strong reference to the
 * command while the shared map holds a weak one, so resetting the subscription is what lets the
 * command go.
 */
#include "online/challenge/ChallengeRegisteredCommand.h"

#include "frame/core/commands/ServerTransport.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/sound/Sounds.h"
#include "online/challenge/ChallengePanels.h"
#include "online/challenge/DirectGameStart.h"
#include "online/data/DataPorts.h"
#include "online/friends/FriendRecords.h"
#include "online/server/ServerCommands.h"
#include "platform/codec/Convert.h"
#include "platform/debug/Log.h"

namespace online::challenge {
namespace {

constexpr const char* MODULE = "challenge";

}  // namespace

using frame::core::events::WorldEvent;
using online::friends::FriendRecords;
using online::server::ServerCommands;
using platform::codec::Convert;

ChallengeRegisteredCommand::Followed& ChallengeRegisteredCommand::followed() {
    static Followed commands;
    return commands;
}

void ChallengeRegisteredCommand::stopCurrent() {
    // Taken out first: stop() may register or drop entries.
    Followed commands = std::move(followed());
    // A moved-from map is valid but its contents are unspecified, so it is emptied explicitly
    // before the loop runs.
    followed().clear();
    for (auto& [model, weak] : commands) {
        if (std::shared_ptr<ChallengeRegisteredCommand> command = weak.lock()) {
            command->stop();
        }
    }
}

void ChallengeRegisteredCommand::inject(const platform::mvc::Injector& injector) {
    AbstractWorldEngineCommand::inject(injector);
    // The starter is a plain member, so it gets its dependencies only through this call;
    // onMessage() needs them to start the game.
    starter_.inject(injector);
}

void ChallengeRegisteredCommand::execute(platform::mvc::Event& event) {
    const auto* data = event.dataAs<nlohmann::json>();
    std::optional<nlohmann::json> challenge =
        data != nullptr ? FriendRecords::parseObject(*data, "registerChallenge") : std::nullopt;
    if (!challenge || gameModel == nullptr || server == nullptr) {
        platform::debug::Log::warn(MODULE, "a challenge registration that cannot be read; dropped");
        return;
    }
    const nlohmann::json& initiator = Convert::member(*challenge, "initiator");
    frame::vos::SaloonPtr saloon =
        gameModel->getSaloon(FriendRecords::boundedText(Convert::member(*challenge, "saloon")));
    std::optional<std::string> opponentId =
        FriendRecords::socialId(Convert::member(*challenge, "opponentId"));
    // The initiator must be a real JSON boolean, so 1 or "true" is dropped. All checks come before
    // the map is touched, so a bad registration leaves an older wait running.
    if (!initiator.is_boolean() || !saloon || !opponentId) {
        platform::debug::Log::warn(MODULE, "a challenge registration with bad fields; dropped");
        return;
    }
    // The lock gives null when no shared_ptr owns the command. The listener below needs an owning
    // pointer to keep the command alive once execute() returns.
    auto self = std::static_pointer_cast<ChallengeRegisteredCommand>(weak_from_this().lock());
    if (!self) {
        platform::debug::Log::error(MODULE, "the challenge command is not owned; dropped");
        return;
    }
    initiator_ = initiator.get<bool>();
    // Stays null when the id matches no playing friend. That alone makes the challenged side
    // refuse, while the challenger still gets the waiting panel, with an empty name.
    frame::vos::UserPtr opponent;
    for (const auto& user : gameModel->playingFriends.get()) {
        if (user && user->userId.get() == *opponentId) {
            opponent = user;
            break;
        }
    }
    offer_ = ChallengeOffer{opponent, saloon, ChallengePanels::stakeOf(saloon)};

    // Indexing creates an empty slot for a model seen for the first time; its lock gives null, so
    // there is nothing to stop.
    std::weak_ptr<ChallengeRegisteredCommand>& slot = followed()[gameModel];
    if (std::shared_ptr<ChallengeRegisteredCommand> older = slot.lock()) {
        older->stop();
    }
    slot = self;
    // The listener holds the command, so it lives as long as the wait.
    subscription_ = server->serverEvents().listen(
        frame::core::commands::ServerTransport::DATA, [self](platform::mvc::Event& message) {
            if (const auto* json = message.dataAs<nlohmann::json>(); json && json->is_object()) {
                self->onMessage(*json);
            }
        });

    if (initiator_) {
        ChallengePanels::waitingPanel(dispatcher, offer_);
    } else if (!opponent || !gameModel->gameFinished.get()) {
        // The refusal does not end the wait: the listener stays until a closing message or a newer
        // registration arrives.
        dispatch(WorldEvent(WorldEvent::CHALLENGE_SEND_DECISION, false));
    } else {
        ChallengePanels::requestPanel(dispatcher, offer_);
    }
}

void ChallengeRegisteredCommand::stop() {
    // Dropping the listener may drop the last owner of this command.
    std::shared_ptr<platform::mvc::Command> keep = weak_from_this().lock();
    subscription_.reset();
}

void ChallengeRegisteredCommand::onMessage(const nlohmann::json& message) {
    // A message that still reaches a command whose wait has ended is ignored.
    if (!subscription_.active()) {
        return;
    }
    const std::string name = Convert::textAt(message, "command");
    if (name != ServerCommands::START_GAME && name != ServerCommands::CHALLENGE_REFUSED &&
        name != ServerCommands::CHALLENGE_CANCELLED) {
        return;
    }
    // stop() releases its own guard when it returns, and the listener it drops may hold the last
    // other reference. This second guard keeps the members used below alive.
    std::shared_ptr<platform::mvc::Command> keep = weak_from_this().lock();
    // The wait ends before the outcome is handled, so a further closing message raised meanwhile
    // is turned away by the check above.
    stop();
    if (name == ServerCommands::START_GAME) {
        // The start is tried on both devices; the sound follows only for the challenger, and only
        // when the game did start.
        if (DirectGameStart::start(starter_, offer_.saloon, Convert::member(message, "data"),
                                   ChallengePanels::challengeGamePanels()) &&
            initiator_) {
            online::data::playSound(dispatcher, frame::sound::Sounds::CHALLENGE_ACCEPTED);
        }
    } else if (name == ServerCommands::CHALLENGE_REFUSED) {
        if (initiator_) {
            ChallengePanels::cancelled(dispatcher);
            ChallengePanels::remove(dispatcher, ChallengePanels::WAITING_PANEL);
            online::data::playSound(dispatcher, frame::sound::Sounds::CHALLENGE_DENIED);
        }
    } else if (!initiator_) {
        // A cancellation concerns only the challenged side, as a refusal above concerns only the
        // challenger; the other side just stops listening.
        ChallengePanels::cancelled(dispatcher);
        ChallengePanels::remove(dispatcher, ChallengePanels::REQUEST_PANEL);
        online::data::playSound(dispatcher, frame::sound::Sounds::CHALLENGE_DENIED);
    }
}

}  // namespace online::challenge
