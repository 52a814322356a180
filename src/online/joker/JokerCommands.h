// Registers the magic joker purchase with the application core's command
// registry, by its class name.
#pragma once

namespace frame::core {
class CommandRegistry;
}

namespace online::joker {

void registerJokerCommands(frame::core::CommandRegistry& registry);

}  // namespace online::joker
