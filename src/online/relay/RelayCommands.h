// Registers the head-to-head relay's commands with the core's command
// registry by their class names.
#pragma once

namespace frame::core {
class CommandRegistry;
}

namespace online::relay {

class RelayCommands {
public:
    RelayCommands() = delete;
    static void registerAll(frame::core::CommandRegistry& registry);
};

}  // namespace online::relay
