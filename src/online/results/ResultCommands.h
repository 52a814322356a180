// Registers the game-result commands with the core's command registry by
// their class names.
#pragma once

namespace frame::core {
class CommandRegistry;
}

namespace online::results {

class ResultCommands {
public:
    ResultCommands() = delete;
    static void registerAll(frame::core::CommandRegistry& registry);
};

}  // namespace online::results
