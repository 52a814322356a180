/*
 * Ties each command class of the challenge flow to a text key equal to its class name. The
 * registry is given the types, not instances. The compiler does not check a key against its type,
 * so renaming a class means changing its string here by hand as well.
 */
#include "online/challenge/ChallengeCommands.h"

#include "frame/core/CommandRegistry.h"
#include "online/challenge/CancelChallengeCommand.h"
#include "online/challenge/ChallengeRegisteredCommand.h"
#include "online/challenge/InitiateChallengeGameCommand.h"
#include "online/challenge/SendChallengeDecisionCommand.h"
#include "online/challenge/SetupChallengeGameCommand.h"
#include "online/challenge/StartDirectGameCommand.h"

namespace online::challenge {

void registerChallengeCommands(frame::core::CommandRegistry& registry) {
    registry.registerCommand<InitiateChallengeGameCommand>("InitiateChallengeGameCommand");
    registry.registerCommand<SetupChallengeGameCommand>("SetupChallengeGameCommand");
    registry.registerCommand<ChallengeRegisteredCommand>("ChallengeRegisteredCommand");
    registry.registerCommand<SendChallengeDecisionCommand>("SendChallengeDecisionCommand");
    registry.registerCommand<CancelChallengeCommand>("CancelChallengeCommand");
    registry.registerCommand<StartDirectGameCommand>("StartDirectGameCommand");
}

}  // namespace online::challenge
