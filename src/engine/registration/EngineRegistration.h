// Registers the engine's commands with the core's registry by their class
// names; the core's command table maps them to their event types.
#pragma once

namespace frame::core {
class CommandRegistry;
}

namespace engine::registration {

void registerEngineCommands(frame::core::CommandRegistry& registry);

}  // namespace engine::registration
