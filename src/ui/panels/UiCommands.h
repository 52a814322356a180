// Registers the panel manager's and the classic tooltips' commands with the
// core's command registry, by command class name.
#pragma once

namespace frame::core {
class CommandRegistry;
}

namespace ui::panels {

void registerUiCommands(frame::core::CommandRegistry& registry);

}  // namespace ui::panels
