/*
 * Hands every entry of EngineCommands::table() to the given registry, pairing its command name
 * with the function that creates it.
 */
#include "engine/registration/EngineRegistration.h"

#include "engine/commands/EngineCommands.h"
#include "frame/core/CommandRegistry.h"

namespace engine::registration {

void registerEngineCommands(frame::core::CommandRegistry& registry) {
    for (const auto& entry : commands::EngineCommands::table()) {
        registry.registerCommandFactory(entry.commandName, entry.create);
    }
}

}  // namespace engine::registration
