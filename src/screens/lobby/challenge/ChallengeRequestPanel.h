// The challenged player's view of an incoming friend challenge: both
// avatars, the 60-s countdown and the stake. "refuse", close and the
// time-out refuse it; "accept" checks the coins and the head-to-head
// cooldown of the challenge's saloon first, offering the coin shop or the
// cooldown popup. Their answers count only while this request is open.
#pragma once

#include "screens/lobby/challenge/TimedChallengePanel.h"

namespace screens::lobby::challenge {

class ChallengeRequestPanel : public TimedChallengePanel {
public:
    ChallengeRequestPanel(frame::vos::UserPtr challenger, frame::vos::SaloonPtr saloon);
    std::string_view className() const override { return "ChallengeRequestPanel"; }

    // The accept chain from its first step (coins).
    void accept();

protected:
    void onEnd() override;
    void addButtons(ui::controls::KeyCallback handler) override;
    void onPress(const std::string& key) override;

private:
    void checkCooldown();
    void acceptNow();
    // Runs a step on this panel later, only while the request is still open.
    std::function<void()> whileOpen(void (ChallengeRequestPanel::*step)());
};

}  // namespace screens::lobby::challenge
