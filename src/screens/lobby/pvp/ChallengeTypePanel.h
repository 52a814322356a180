// The head-to-head entry: play an online friend or a random player of the
// world. Friends needs a social-network login and opens the friend challenge
// list (or the invitation when no friend is online); the world choice passes
// the head-to-head cooldown and opens the opponent search screen.
#pragma once

#include <memory>
#include <string>

#include "frame/models/GameModel.h"
#include "platform/bind/Subscription.h"
#include "screens/lobby/pvp/FriendsInvitation.h"
#include "screens/lobby/pvp/GpuChoicePopupView.h"
#include "screens/lobby/pvp/OnlineFriendsListView.h"
#include "ui/panels/Panel.h"

namespace screens::lobby::pvp {

class ChallengeTypePanel : public ui::panels::Panel {
public:
    // The invitation must outlive the panel (the app owns it).
    explicit ChallengeTypePanel(FriendsInvitation& friends);
    std::string_view className() const override { return "ChallengeTypePanel"; }

    GpuChoicePopupView* view() const { return view_.get(); }
    OnlineFriendsListView* friendsView() const { return friendsView_.get(); }

    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void onRemovedFromStage() override;
    void clickHandler(const std::string& key);

private:
    void launchPvP();

    FriendsInvitation& friends_;
    frame::models::GameModel* gameModel_ = nullptr;
    std::shared_ptr<GpuChoicePopupView> view_;
    std::shared_ptr<OnlineFriendsListView> friendsView_;
    platform::bind::Subscription resize_;
};

}  // namespace screens::lobby::pvp
