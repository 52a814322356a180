/*
 * Ties each result command class to the string the registry knows it by; the strings are written
 * out, so renaming a class does not change its key until this list is edited too.
 */
#include "online/results/ResultCommands.h"

#include "frame/core/CommandRegistry.h"
#include "online/results/LoseGameCommand.h"
#include "online/results/OpponentWinCommand.h"
#include "online/results/PlayerWinCommand.h"
#include "online/results/WinGameCommand.h"

namespace online::results {

void ResultCommands::registerAll(frame::core::CommandRegistry& registry) {
    registry.registerCommand<PlayerWinCommand>("PlayerWinCommand");
    registry.registerCommand<OpponentWinCommand>("OpponentWinCommand");
    registry.registerCommand<WinGameCommand>("WinGameCommand");
    registry.registerCommand<LoseGameCommand>("LoseGameCommand");
}

}  // namespace online::results
