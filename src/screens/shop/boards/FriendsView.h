// The friend board: the player among the first ten playing friends, once by
// games won and once by coins, from the friends and online lists that
// online play keeps in the game model; no web call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/models/GameModel.h"
#include "platform/bind/Subscription.h"
#include "platform/mvc/OwnerToken.h"
#include "platform/mvc/ViewRegistry.h"
#include "screens/shop/boards/GpuFrView.h"
#include "ui/panels/Panel.h"

namespace screens::shop::boards {

class FriendsView : public ui::panels::Panel {
public:
    static constexpr const char* SORT_WINS = "wins";
    static constexpr const char* SORT_COINS = "coins";
    static constexpr std::size_t MAX_FRIENDS = 10;

    FriendsView();
    std::string_view className() const override { return "FriendsView"; }

    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void onRemovedFromStage() override;

    // The first ten playing friends and the player, by the metric, highest
    // first; the player before friends of equal value.
    std::vector<frame::vos::UserPtr> createFriendsList(const std::string& metric) const;

    GpuFrView* view() const { return view_.get(); }

private:
    void createView();
    void showBackground(bool show);

    frame::models::GameModel* gameModel_ = nullptr;  // not owned
    platform::mvc::ViewRegistry* views_ = nullptr;   // not owned
    std::shared_ptr<GpuFrView> view_;
    bool currentPortrait_ = false;
    bool closedByPlayer_ = false;
    platform::bind::Subscription resize_;
    platform::mvc::OwnerToken alive_;
};

}  // namespace screens::shop::boards
