/*
 * Supplies the cancel-only parts of the timed panel: a press goes through onPress to the base's
 * end(), which calls onEnd for the sound and the cancel event.
 */
#include "screens/lobby/challenge/WaitingForChallengePanel.h"

#include "frame/core/events/WorldEvent.h"

namespace screens::lobby::challenge {

using frame::core::events::WorldEvent;

WaitingForChallengePanel::WaitingForChallengePanel(frame::vos::UserPtr friendUser,
                                                   frame::vos::SaloonPtr saloon)
    : TimedChallengePanel(std::move(friendUser), std::move(saloon), "challenge_request_body2") {}

void WaitingForChallengePanel::addButtons(ui::controls::KeyCallback handler) {
    view()->initButtons({"cancel"}, std::move(handler), view()->buttonOffset());
}

void WaitingForChallengePanel::onPress(const std::string&) {
    end();
}

void WaitingForChallengePanel::onEnd() {
    playSound("ChallengeDeniedop2");
    // Without a dispatcher the sound still plays, but no cancel event goes out.
    if (dispatcher != nullptr) {
        dispatcher->dispatchEvent(WorldEvent(WorldEvent::CHALLENGE_CANCEL));
    }
}

}  // namespace screens::lobby::challenge
