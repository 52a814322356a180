/*
 * Steers start-up, login and logout as a chain of callbacks. Going on the stage builds the core
 * and the context; the init-finish callback then listens to the account's events and offers the
 * choice, whose answer picks guest or social loading. USER_LOADED ends the start-up phase and
 * raises INIT, while a failed login or init call brings the choice back. userLoaded_ separates
 * start-up from the time after it, and decides whether a logout is acted on.
 */
#include "frame/main/DuveduzirOzoruv.h"

#include <utility>

#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/main/PreloaderMobile.h"
#include "platform/debug/Log.h"
#include "platform/mvc/EventDispatcher.h"
#include "services/account/UserEvent.h"

namespace frame::main {

using frame::core::events::WorldEvent;
using services::account::UserEvent;

// Building waits for ADDED_TO_STAGE; until then the object has only made itself the current
// instance() and subscribed.
DuveduzirOzoruv::DuveduzirOzoruv(PreloaderMobile& preloader, MainSetup setup)
    : preloader_(preloader), setup_(std::move(setup)) {
    instance_ = this;
    loadFinish_ = preloader_.listen(PreloaderMobile::LOAD_FINISH,
                                    [this](platform::mvc::Event&) { onPreloaderFinish(); });
    stageWatch_ = listen(ADDED_TO_STAGE, [this](platform::mvc::Event&) { startOnStage(); });
}

DuveduzirOzoruv::~DuveduzirOzoruv() {
    // Members destroyed after this body must not reach it through a callback.
    alive_.renew();
    // A newer object may have taken the place by now, and its entry must stay.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void DuveduzirOzoruv::resetStatics() {
    CURRENT_GUEST_STATE = false;
    instance_ = nullptr;
}

void DuveduzirOzoruv::startOnStage() {
    // The event comes again if the object is put back on the stage; a second run would build the
    // core twice.
    if (started_) {
        return;
    }
    started_ = true;
    if (setup_.installErrorHandler) {
        setup_.installErrorHandler();
    }
    if (setup_.buildCore) {
        core_ = &setup_.buildCore();
    }
    // Set before the context is built, since that starts the loading chain which ends in this
    // callback.
    if (setup_.setInitFinish) {
        platform::mvc::OwnerToken::Watch alive = alive_.watch();
        setup_.setInitFinish([this, alive] {
            if (alive) {
                initSelectUser();
            }
        });
    }
    // An empty contextExists counts as no context, so buildContext still runs.
    const bool exists = setup_.contextExists && setup_.contextExists();
    if (!exists && setup_.buildContext) {
        setup_.buildContext();
    }
}

void DuveduzirOzoruv::initSelectUser() {
    if (core_ != nullptr) {
        userLoadedWatch_ = core_->listen(UserEvent::USER_LOADED,
                                         [this](platform::mvc::Event&) { onUserLoaded(); });
        loginFailedWatch_ = core_->listen(UserEvent::USER_LOGIN_FAILED,
                                          [this](platform::mvc::Event&) { onUserLoginFailed(); });
        logoutWatch_ = core_->listen(UserEvent::USER_LOGOUT,
                                     [this](platform::mvc::Event&) { onUserLogout(); });
    }
    // Offered after the listeners are in place, so that the outcome of a quick answer is heard.
    offerChoice(&DuveduzirOzoruv::finishRegister);
}

// The handler gives the answer its meaning: finishRegister during start-up, onSelectEnterType
// after a logout. With a connected social account the view gets false, shows the connecting line
// and does not call the handler.
void DuveduzirOzoruv::offerChoice(void (DuveduzirOzoruv::*handler)(bool)) {
    const bool connected = setup_.isFBConnected && setup_.isFBConnected();
    platform::mvc::OwnerToken::Watch alive = alive_.watch();
    preloader_.showButtons(!connected, [this, alive, handler](bool isGuest) {
        if (alive) {
            (this->*handler)(isGuest);
        }
    });
}

void DuveduzirOzoruv::finishRegister(bool isGuest) {
    // reconnect() passes this very flag as the argument; isGuest is a copy, so clearing the flag
    // here does not change the path taken below.
    CURRENT_GUEST_STATE = false;
    if (isGuest) {
        // The flag turns true just for an unidentified account or a registered guest. A guest
        // press with another kind of account loads the plain init endpoint and leaves it false.
        const bool guestAccount = (setup_.isUnidentified && setup_.isUnidentified()) ||
                                  (setup_.isRegisteredGuest && setup_.isRegisteredGuest());
        if (guestAccount) {
            CURRENT_GUEST_STATE = true;
            if (setup_.loadInitEndpointGuest) {
                setup_.loadInitEndpointGuest();
            }
        } else if (setup_.loadInitEndpoint) {
            setup_.loadInitEndpoint();
        }
        return;
    }
    if (setup_.loginUser) {
        setup_.loginUser();
    }
}

void DuveduzirOzoruv::onUserLoaded() {
    // Set before INIT is raised, so a logout that arrives while INIT is being handled is not taken
    // for a start-up notice.
    userLoaded_ = true;
    // Both watches belong to the start-up login; a later USER_LOADED must not raise INIT again.
    // The logout watch stays.
    userLoadedWatch_.reset();
    loginFailedWatch_.reset();
    raise(WorldEvent::INIT);
}

void DuveduzirOzoruv::onUserLoginFailed() {
    // The fresh view has to exist first, because the driver passes the buttons to whichever view
    // it holds.
    preloader_.show(true);
    offerChoice(&DuveduzirOzoruv::finishRegister);
}

void DuveduzirOzoruv::initUnavailable() {
    // Once a user is loaded, a failed init call must not bring the login choice back.
    if (userLoaded_) {
        return;
    }
    platform::debug::Log::warn("DuveduzirOzoruv", "the web API could not be reached; choice again");
    preloader_.show(true);
    offerChoice(&DuveduzirOzoruv::finishRegister);
}

void DuveduzirOzoruv::onUserLogout() {
    // During start-up a failed social login is followed by a logout notice;
    // the choice that the failure brought back stands.
    if (!userLoaded_) {
        return;
    }
    if (core_ != nullptr) {
        frame::core::events::UIEvent removeAll =
            frame::core::events::UIEvent::withNames(frame::core::events::UIEvent::REMOVE_ALL, {});
        core_->dispatchEvent(removeAll);
    }
    if (setup_.setLobbyComplete) {
        setup_.setLobbyComplete(false);
    }
    preloader_.show(true);
    offerChoice(&DuveduzirOzoruv::onSelectEnterType);
}

void DuveduzirOzoruv::onSelectEnterType(bool isGuest) {
    if (isGuest) {
        preloader_.show(false);
        raise(WorldEvent::FINISH_USER_LOAD);
    } else {
        raise(WorldEvent::RE_LOGIN);
    }
}

void DuveduzirOzoruv::onPreloaderFinish() {
    // Listens once: a later LOAD_FINISH does not drop a view made since.
    loadFinish_.reset();
    preloader_.show(false);
}

void DuveduzirOzoruv::raise(const char* type) {
    // There is no core before the stage is reached or when buildCore is empty; the event is then
    // logged and dropped.
    if (core_ == nullptr) {
        platform::debug::Log::warn("DuveduzirOzoruv", std::string(type) + " without a core");
        return;
    }
    WorldEvent event(type);
    core_->dispatchEvent(event);
}

void DuveduzirOzoruv::showCheckConnection() {
    ConnectionCheckSetup check;
    check.timers = setup_.timers;
    check.hasGameServer = setup_.hasGameServer;
    check.gameServerConnected = setup_.gameServerConnected;
    check.timeoutSeconds = setup_.connectionCheckTimeoutSeconds;
    check.host = setup_.developerToolHost ? setup_.developerToolHost() : nullptr;
    // A bare this is enough, as the check holding this function is owned by checks_. core_ is read
    // at the press, so a check made before the core works once it is built.
    check.check = [this](std::function<void()> answered) {
        if (core_ == nullptr) {
            return;
        }
        WorldEvent event(WorldEvent::CHECK_CONNECTION, {}, std::move(answered));
        core_->dispatchEvent(event);
    };
    checks_.push_back(std::make_unique<ConnectionCheck>(std::move(check)));
}

}  // namespace frame::main
