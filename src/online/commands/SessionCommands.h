// Registers the session commands (world start, connection, login, server
// clock, keep-alive check, ping, recovery and account switch) with the
// application core's command registry, by their class names.
#pragma once

namespace frame::core {
class CommandRegistry;
}

namespace online::commands {

void registerSessionCommands(frame::core::CommandRegistry& registry);

}  // namespace online::commands
