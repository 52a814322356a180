// The challenger's confirmation of a friend challenge in the saloon the
// server chose: the friend, the question and the coin stake. "yes" runs the
// accept step, "no" and close the refuse step; each closes the panel.
#pragma once

#include <functional>
#include <memory>

#include "frame/vos/SaloonVO.h"
#include "frame/vos/UserVO.h"
#include "screens/lobby/challenge/GpuChallengeView.h"
#include "ui/panels/Panel.h"

namespace screens::lobby::challenge {

class ChallengeSaloonPanel : public ui::panels::Panel {
public:
    ChallengeSaloonPanel(frame::vos::UserPtr friendUser, frame::vos::SaloonPtr saloon,
                         std::function<void()> accept, std::function<void()> refuse);
    std::string_view className() const override { return "ChallengeSaloonPanel"; }

    GpuChallengeView& view() const { return *view_; }
    void setPanel() override;
    void onRemovedFromStage() override;
    void onPress(const std::string& key);

private:
    frame::vos::UserPtr friend_;
    frame::vos::SaloonPtr saloon_;
    std::function<void()> accept_;
    std::function<void()> refuse_;
    std::shared_ptr<GpuChallengeView> view_;
    bool answered_ = false;
};

}  // namespace screens::lobby::challenge
