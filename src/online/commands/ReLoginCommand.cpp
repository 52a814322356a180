/*
 * Switches the player to another account and restarts the world for it. execute() subscribes to
 * the account events and the connection loss, then asks the hooks to log in. A loaded user leads
 * to restartWorld(), through the loss report if a connection was open and directly if not; a
 * failed login just ends the switch. After the restart a LobbyWait decides when the loader goes
 * and finish() runs. The shared DOING_LOGIN flag is raised when the login starts and lowered on
 * each way out, so that others can tell an expected loss from a real one.
 */
#include "online/commands/ReLoginCommand.h"

#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/commands/LobbyWait.h"
#include "online/commands/RestartFlags.h"
#include "online/server/Server.h"
#include "online/session/SessionHooks.h"
#include "platform/debug/Log.h"
#include "platform/net/GameClient.h"
#include "platform/net/GameClientEvent.h"
#include "platform/runtime/TimerQueue.h"
#include "services/account/UserEvent.h"

namespace online::commands {
namespace {

constexpr const char* MODULE = "account-switch";

// The running switch, held here until it ends or a newer one replaces it.
std::shared_ptr<ReLoginCommand>& running() {
    static std::shared_ptr<ReLoginCommand> command;
    return command;
}

}  // namespace

ReLoginCommand::ReLoginCommand() = default;

ReLoginCommand::~ReLoginCommand() = default;

void ReLoginCommand::inject(const platform::mvc::Injector& injector) {
    frame::core::commands::AbstractWorldEngineCommand::inject(injector);
    gameServer_ = injector.get<server::Server>();
    timers_ = injector.get<platform::runtime::TimerQueue>();
    hooks_ = injector.get<session::SessionHooks>();
}

platform::net::GameClient* ReLoginCommand::client() const {
    return gameServer_->client();
}

void ReLoginCommand::execute(platform::mvc::Event&) {
    auto self = std::static_pointer_cast<ReLoginCommand>(shared_from_this());
    // Comes before the dependency check, so a switch that cannot start still ends the previous one
    // and leaves DOING_LOGIN false.
    stopRunning();
    if (dispatcher == nullptr || timers_ == nullptr || hooks_ == nullptr ||
        gameServer_ == nullptr) {
        platform::debug::Log::error(
            MODULE, "no dispatcher, timers, session hooks or game server; no switch");
        return;
    }
    running() = self;
    std::weak_ptr<ReLoginCommand> weak = self;
    // The handlers hold the command weakly, so the running() slot decides how long it lives.
    // Locking keeps it alive for the length of one call, even if the handler empties that slot.
    auto on = [weak](void (ReLoginCommand::*handler)()) {
        return [weak, handler](platform::mvc::Event&) {
            if (auto command = weak.lock()) {
                ((*command).*handler)();
            }
        };
    };
    // Subscribed after the wrapper, which therefore hears the loss first,
    // while DOING_LOGIN still holds.
    if (platform::net::GameClient* gameClient = client()) {
        subscriptions_.add(gameClient->listen(platform::net::GameClientEvent::CONNECTION_LOST,
                                              on(&ReLoginCommand::onConnectionLost)));
    }
    using services::account::UserEvent;
    subscriptions_.add(
        dispatcher->listen(UserEvent::USER_LOADED, on(&ReLoginCommand::onUserLoaded)));
    subscriptions_.add(
        dispatcher->listen(UserEvent::USER_DO_LOGIN, on(&ReLoginCommand::onDoLogin)));
    subscriptions_.add(
        dispatcher->listen(UserEvent::USER_LOGIN_FAILED, on(&ReLoginCommand::onLoginFailed)));
    // Called once the listeners are in place, since the login may raise its events before this
    // call returns.
    hooks_->loginUser();
}

void ReLoginCommand::stopRunning() {
    if (auto previous = std::move(running())) {
        previous->removeSubscriptions();
        previous->lobbyWait_.reset();
    }
    // Lowered even when no switch was running, so no stale flag outlives this call.
    DOING_LOGIN = false;
}

bool ReLoginCommand::isRunning() {
    return running() != nullptr;
}

void ReLoginCommand::onDoLogin() {
    DOING_LOGIN = true;
    showLoader(true);
}

// The order matters at the end: finish() may drop the slot's reference to this command, so it
// comes last.
void ReLoginCommand::onLoginFailed() {
    showLoader(false);
    removeSubscriptions();
    DOING_LOGIN = false;
    finish();
}

void ReLoginCommand::onUserLoaded() {
    auto keep = shared_from_this();
    platform::net::GameClient* gameClient = client();
    // Read before disconnect(), which may change the answer. If it was connected, the restart is
    // left to onConnectionLost(), which can run inside the disconnect() call.
    const bool connected = gameClient != nullptr && gameClient->isConnected();
    if (connected) {
        gameServer_->disconnect();
    }
    dispatch(frame::core::events::UIEvent::withNames(frame::core::events::UIEvent::REMOVE_ALL, {}));
    // Closing a connection that is already closed reports no loss, so the
    // switch goes on at once.
    if (!connected) {
        restartWorld();
    }
}

void ReLoginCommand::onConnectionLost() {
    restartWorld();
}

void ReLoginCommand::restartWorld() {
    auto keep = shared_from_this();
    // An existing wait means the world has already been restarted, so a second trigger must not
    // raise INIT again.
    if (lobbyWait_) {
        return;
    }
    // Done before INIT, so that connection and account events of the restarted world no longer
    // reach this switch.
    removeSubscriptions();
    DOING_LOGIN = false;
    // Emptied ahead of INIT, so the new account does not start with leaderboards cached for the
    // previous one.
    if (gameModel != nullptr) {
        gameModel->cachedLeaderboard = std::map<std::string, nlohmann::json>();
    }
    RestartFlags::reset(gameModel, *hooks_);
    dispatch(frame::core::events::WorldEvent(frame::core::events::WorldEvent::INIT));

    std::weak_ptr<ReLoginCommand> weak =
        std::static_pointer_cast<ReLoginCommand>(shared_from_this());
    LobbyWait::Steps steps;
    steps.lobbyComplete = hooks_->lobbyComplete;
    // The command owns the wait and the wait owns these steps; a strong capture would close a
    // cycle and keep all of them alive.
    steps.reached = [weak] {
        if (auto command = weak.lock()) {
            command->hooks_->hidePreloader();
        }
    };
    steps.hideLoader = [weak] {
        if (auto command = weak.lock()) {
            command->showLoader(false);
            command->finish();
        }
    };
    lobbyWait_ = std::make_unique<LobbyWait>(*timers_, std::move(steps));
}

void ReLoginCommand::removeSubscriptions() {
    subscriptions_.clear();
}

// The local reference keeps the command alive while the slot is emptied. When called from
// hideLoader, this destroys the very wait whose timer is firing, which works because LobbyWait
// calls a copy of the step.
void ReLoginCommand::finish() {
    auto keep = weak_from_this().lock();
    lobbyWait_.reset();
    // Only its own entry is removed; a newer switch that has taken the slot stays.
    if (running().get() == this) {
        running().reset();
    }
}

void ReLoginCommand::showLoader(bool show) const {
    hooks_->showConnectLoader(show);
}

}  // namespace online::commands
