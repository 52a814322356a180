/*
 * Binds the joker command type to the string under which the core looks it up.
 */
#include "online/joker/JokerCommands.h"

#include "frame/core/CommandRegistry.h"
#include "online/joker/UseMagicJokerCommand.h"

namespace online::joker {

void registerJokerCommands(frame::core::CommandRegistry& registry) {
    registry.registerCommand<UseMagicJokerCommand>("UseMagicJokerCommand");
}

}  // namespace online::joker
