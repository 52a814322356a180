/*
 * Binds the four end-game commands to the text names under which the registry knows them. The
 * names are independent of the class identifiers, so both have to be changed together when a
 * command is renamed.
 */
#include "online/countdown/CountdownCommands.h"

#include "frame/core/CommandRegistry.h"
#include "online/countdown/NotifyEndGameCommand.h"
#include "online/countdown/OpponentEndGameCommand.h"
#include "online/countdown/OpponentGiveUpCommand.h"
#include "online/countdown/PlayerGiveUpCommand.h"

namespace online::countdown {

void registerCountdownCommands(frame::core::CommandRegistry& registry) {
    registry.registerCommand<PlayerGiveUpCommand>("PlayerGiveUpCommand");
    registry.registerCommand<OpponentGiveUpCommand>("OpponentGiveUpCommand");
    registry.registerCommand<OpponentEndGameCommand>("OpponentEndGameCommand");
    registry.registerCommand<NotifyEndGameCommand>("NotifyEndGameCommand");
}

}  // namespace online::countdown
