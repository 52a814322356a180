// GET_USER_FRIENDS: asks the game server for the friends who play
// ("getUserFriends") and stores them as GameModel::playingFriends, a new list
// each time. The first load of a run also makes the rating list: the friends
// the player already has at least as many wins as, so that only friends the
// player overtakes later bring up the surpassed-friend popup.
#pragma once

#include "frame/core/commands/AbstractServerCommand.h"
#include "online/data/DataPorts.h"

namespace online::friends {

class LoadUserFriendsCommand : public frame::core::commands::AbstractServerCommand {
public:
    void inject(const platform::mvc::Injector& injector) override;

protected:
    std::string command() const override { return "getUserFriends"; }
    nlohmann::json getParams(platform::mvc::Event&) override { return nlohmann::json::object(); }
    void handleResult(const nlohmann::json& reply) override;

private:
    online::data::DataPorts ports_;
};

}  // namespace online::friends
