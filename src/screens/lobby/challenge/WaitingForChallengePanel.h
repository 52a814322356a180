// The challenger's wait for the friend's answer: both avatars, the 60-s
// countdown and the stake. "cancel", close and the time-out withdraw the
// challenge.
#pragma once

#include "screens/lobby/challenge/TimedChallengePanel.h"

namespace screens::lobby::challenge {

class WaitingForChallengePanel : public TimedChallengePanel {
public:
    WaitingForChallengePanel(frame::vos::UserPtr friendUser, frame::vos::SaloonPtr saloon);
    std::string_view className() const override { return "WaitingForChallengePanel"; }

protected:
    void onEnd() override;
    void addButtons(ui::controls::KeyCallback handler) override;
    void onPress(const std::string& key) override;
};

}  // namespace screens::lobby::challenge
