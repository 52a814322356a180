// Registers the match start and teardown commands with the core's command
// registry by their class names.
#pragma once

namespace frame::core {
class CommandRegistry;
}

namespace online::match {

class MatchCommands {
public:
    MatchCommands() = delete;
    static void registerAll(frame::core::CommandRegistry& registry);
};

}  // namespace online::match
