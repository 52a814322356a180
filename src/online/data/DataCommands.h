// Registers the commands of the server configuration and the player record
// with the application core's command registry, by their class names.
#pragma once

namespace frame::core {
class CommandRegistry;
}

namespace online::data {

class DataCommands {
public:
    DataCommands() = delete;
    static void registerAll(frame::core::CommandRegistry& registry);
};

}  // namespace online::data
