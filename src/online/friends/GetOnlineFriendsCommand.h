// GET_ONLINE_FRIENDS: asks the game server which friends are connected now
// ("getOnlineFriends") and stores the records as GameModel::onlineFriends.
// Presence pushes keep the list current afterwards (FriendLoginLogoutCommand).
#pragma once

#include "frame/core/commands/AbstractServerCommand.h"

namespace online::friends {

class GetOnlineFriendsCommand : public frame::core::commands::AbstractServerCommand {
protected:
    std::string command() const override { return "getOnlineFriends"; }
    nlohmann::json getParams(platform::mvc::Event&) override { return nlohmann::json::object(); }
    void handleResult(const nlohmann::json& reply) override;
};

}  // namespace online::friends
