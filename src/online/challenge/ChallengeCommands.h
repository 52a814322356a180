// Registers the direct-challenge commands with the application core's
// command registry, by their class names.
#pragma once

namespace frame::core {
class CommandRegistry;
}

namespace online::challenge {

void registerChallengeCommands(frame::core::CommandRegistry& registry);

}  // namespace online::challenge
