// The popup that tells the player their wins have passed a playing friend's,
// with a share button. Online play opens it when a new user record shows it.
#pragma once

#include <memory>

#include "frame/models/GameModel.h"
#include "frame/vos/UserVO.h"
#include "screens/lobby/challenge/GpuChallengeView.h"
#include "ui/panels/Panel.h"

namespace services::web {
class CallsMap;
}

namespace screens::lobby::invite {

class SurpassFriendPanel : public ui::panels::Panel {
public:
    SurpassFriendPanel(frame::vos::UserPtr friendUser, services::web::CallsMap& calls);
    std::string_view className() const override { return "SurpassFriendPanel"; }

    screens::lobby::challenge::GpuChallengeView* view() const { return view_.get(); }

    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void onRemovedFromStage() override;
    void onPress(const std::string& key);

private:
    frame::vos::UserPtr friend_;
    services::web::CallsMap& calls_;
    frame::models::GameModel* gameModel_ = nullptr;
    std::shared_ptr<screens::lobby::challenge::GpuChallengeView> view_;
    bool answered_ = false;
};

}  // namespace screens::lobby::invite
