// Registers the tournament commands with the application core's command
// registry, by their class names.
#pragma once

namespace frame::core {
class CommandRegistry;
}

namespace online::tournament {

void registerTournamentCommands(frame::core::CommandRegistry& registry);

}  // namespace online::tournament
