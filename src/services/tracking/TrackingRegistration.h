// Registers the game tracking commands under their class names.
#pragma once

namespace frame::core {
class CommandRegistry;
}

namespace services::tracking {

void registerTrackingCommands(frame::core::CommandRegistry& registry);

}  // namespace services::tracking
