// FRIEND_LOGIN_LOGOUT: applies one pushed "notifyFriends" message to
// GameModel::onlineFriends. Code "ok" means the friend came online, any other
// code that it went offline. The list is replaced by a changed copy, and left
// alone (not even replaced) when nothing changes.
#pragma once

#include "frame/core/commands/AbstractWorldEngineCommand.h"

namespace online::friends {

class FriendLoginLogoutCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace online::friends
