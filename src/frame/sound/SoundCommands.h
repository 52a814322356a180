// Puts the sound layer's commands into the application's command registry.
#pragma once

namespace frame::core {
class CommandRegistry;
}

namespace frame::sound {

void registerSoundCommands(frame::core::CommandRegistry& registry);

}  // namespace frame::sound
