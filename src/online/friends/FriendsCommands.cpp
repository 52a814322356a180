/*
 * Ties four command classes to the names under which the registry knows them; the names are plain
 * strings, so renaming a class does not change its name here and the compiler will not notice a
 * mismatch.
 */
#include "online/friends/FriendsCommands.h"

#include "frame/core/CommandRegistry.h"
#include "online/friends/FriendLoginLogoutCommand.h"
#include "online/friends/GetFacebookFriendsCommand.h"
#include "online/friends/GetOnlineFriendsCommand.h"
#include "online/friends/LoadUserFriendsCommand.h"

namespace online::friends {

void registerFriendsCommands(frame::core::CommandRegistry& registry) {
    registry.registerCommand<LoadUserFriendsCommand>("LoadUserFriendsCommand");
    registry.registerCommand<GetFacebookFriendsCommand>("GetFacebookFriendsCommand");
    registry.registerCommand<GetOnlineFriendsCommand>("GetOnlineFriendsCommand");
    registry.registerCommand<FriendLoginLogoutCommand>("FriendLoginLogoutCommand");
}

}  // namespace online::friends
