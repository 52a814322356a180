// Feeds the game server's list of online friends into the head-to-head
// entry: 100 ms after it reaches the stage it follows GameModel.onlineFriends
// and hands every new list to its callback until it leaves the stage.
#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/models/GameModel.h"
#include "platform/tween/Handle.h"
#include "platform/tween/Owner.h"
#include "ui/panels/ViewBase.h"

namespace screens::lobby::pvp {

class OnlineFriendsListView : public ui::panels::ViewBase {
public:
    using UpdateUsers = std::function<void(const std::vector<nlohmann::json>& friends)>;
    static constexpr double BIND_DELAY = 0.1;

    explicit OnlineFriendsListView(UpdateUsers updateUsers);
    std::string_view className() const override { return "OnlineFriendsListView"; }

    void inject(const platform::mvc::Injector& injector) override;
    void initialize() override;
    void onRemovedFromStage() override;
    void setFriends(const std::vector<nlohmann::json>& friends);

private:
    UpdateUsers updateUsers_;
    frame::models::GameModel* gameModel_ = nullptr;
    platform::tween::Owner owner_;
    platform::tween::Handle delay_;
};

}  // namespace screens::lobby::pvp
