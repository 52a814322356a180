/*
 * Creates the lobby view from the given services, makes it the panel's content and hands the
 * closing transition over to it.
 */
#include "screens/lobby/SaloonsPanel.h"

namespace screens::lobby {

SaloonsPanel::SaloonsPanel(LobbyServices services) {
    view_ = std::make_shared<SaloonsView>(gpuView, std::move(services));
    asset = view_;
    isCascadeAllowed = true;
    defaultTransitionType = TRANSITION_CUSTOM;
    drawBackground = false;
    disableBackground = true;
}

void SaloonsPanel::playCustomOutTransition(std::function<void()> done) {
    // The view receives done and takes over reporting the end.
    view_->transitionOut(std::move(done));
}

}  // namespace screens::lobby
