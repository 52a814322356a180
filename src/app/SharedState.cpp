/*
 * Puts process-wide state back to its starting values by calling the owner of each static in turn.
 * The constructor and the destructor both run it, so it has to work before anything has started as
 * well as after a full run. It keeps no state of its own.
 */
#include "app/SharedState.h"

#include "frame/context/Context.h"
#include "frame/display/GpuSpace.h"
#include "frame/display/ResizeUtils.h"
#include "frame/loading/LoadController.h"
#include "frame/main/DuveduzirOzoruv.h"
#include "frame/vos/ConfigVO.h"
#include "frame/vos/UserVO.h"
#include "online/challenge/ChallengeRegisteredCommand.h"
#include "online/commands/InitCommand.h"
#include "online/commands/LaunchTimerCommand.h"
#include "online/commands/ReLoginCommand.h"
#include "online/commands/ReconnectionCommand.h"
#include "online/data/LoadUserDataCommand.h"
#include "online/data/LobbyState.h"
#include "online/session/SessionIdentity.h"
#include "screens/game/registration/GameScreenRegistration.h"
#include "screens/lobby/GpuBackgroundsView.h"
#include "screens/lobby/SaloonsView.h"
#include "screens/lobby/intro/LobbyIntro.h"
#include "screens/shop/tournament/TournamentResultPanel.h"
#include "services/remoting/ServerQueue.h"
#include "services/stats/StatsVars.h"
#include "services/tracking/RequestsLogger.h"

namespace app {

// Two runs in one process share these statics. A new one that is left out here carries its last
// value into the next run, or from one test into the next.
void SharedState::reset() {
    frame::context::Context::reset();
    frame::display::GpuSpace::destroySpace();
    frame::display::ResizeUtils::reset();
    frame::loading::LoadController::resetStatics();
    frame::main::DuveduzirOzoruv::resetStatics();
    online::commands::InitCommand::resetStatics();
    online::commands::LaunchTimerCommand::stopClock();
    online::commands::ReconnectionCommand::stopRunning();
    online::commands::ReLoginCommand::stopRunning();
    online::challenge::ChallengeRegisteredCommand::stopCurrent();
    online::data::LoadUserDataCommand::setInitComplete(false);
    online::data::LobbyState::setComplete(false);
    online::session::SessionIdentity::reset();
    frame::vos::ConfigVO::reset();
    // The dispatcher is a pointer held in a static, so it is cleared here rather than left
    // pointing into the run that ended.
    frame::vos::UserVO::setCoreDispatcher(nullptr);
    services::tracking::RequestsLogger::resetState();
    // The retry limit is a writable static; a run that changed it must not pass its value on.
    services::remoting::ServerQueue::MAX_RETRY_NO =
        services::remoting::ServerQueue::DEFAULT_MAX_RETRY_NO;
    // Assigns fresh values into the existing instance, so references to it stay valid.
    services::stats::StatsVars::instance() = services::stats::StatsVars();
    screens::game::resetGameScreenStatics();
    screens::lobby::SaloonsView::resetStatics();
    screens::lobby::GpuBackgroundsView::resetStatics();
    screens::lobby::intro::LobbyIntro::resetStatics();
    screens::shop::tournament::TournamentResultPanel::isInvitePanelShows = false;
}

}  // namespace app
