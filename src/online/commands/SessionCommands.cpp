/*
 * Binds the session command classes to text names in the registry the caller passes in. The names
 * are plain strings that the compiler does not compare with the classes, so renaming a class
 * leaves its registered name as it was. Code that looks a command up by name has to use the same
 * spelling, and a new session command needs its own line here.
 */
#include "online/commands/SessionCommands.h"

#include "frame/core/CommandRegistry.h"
#include "online/commands/CheckConnectionCommand.h"
#include "online/commands/GetCurrentTimeCommand.h"
#include "online/commands/InitCommand.h"
#include "online/commands/InitConnectionCommand.h"
#include "online/commands/LaunchTimerCommand.h"
#include "online/commands/LoginCommand.h"
#include "online/commands/PingCommand.h"
#include "online/commands/ReLoginCommand.h"
#include "online/commands/ReconnectionCommand.h"

namespace online::commands {

void registerSessionCommands(frame::core::CommandRegistry& registry) {
    registry.registerCommand<InitCommand>("InitCommand");
    registry.registerCommand<InitConnectionCommand>("InitConnectionCommand");
    registry.registerCommand<LoginCommand>("LoginCommand");
    registry.registerCommand<GetCurrentTimeCommand>("GetCurrentTimeCommand");
    registry.registerCommand<LaunchTimerCommand>("LaunchTimerCommand");
    registry.registerCommand<CheckConnectionCommand>("CheckConnectionCommand");
    registry.registerCommand<PingCommand>("PingCommand");
    registry.registerCommand<ReconnectionCommand>("ReconnectionCommand");
    registry.registerCommand<ReLoginCommand>("ReLoginCommand");
}

}  // namespace online::commands
