// Registers the end-game countdown commands with the application core's
// command registry, by their class names.
#pragma once

namespace frame::core {
class CommandRegistry;
}

namespace online::countdown {

void registerCountdownCommands(frame::core::CommandRegistry& registry);

}  // namespace online::countdown
