// Registers the friends and presence commands with the application core's
// command registry, by their class names.
#pragma once

namespace frame::core {
class CommandRegistry;
}

namespace online::friends {

void registerFriendsCommands(frame::core::CommandRegistry& registry);

}  // namespace online::friends
