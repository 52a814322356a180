/*
 * Keeps at most one recovery in a function-local slot, which owns the command while its
 * subscriptions and timers run. Starting one stops the previous one, tears the game down, then
 * arms a delayed reconnect and a lobby wait. The user-loaded listener starts the world again, and
 * the end of the lobby wait hides the loader and empties the slot. Callbacks reach the command
 * through weak references, so a stopped recovery is not kept alive by them.
 */
#include "online/commands/ReconnectionCommand.h"

#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/commands/LobbyWait.h"
#include "online/commands/RestartFlags.h"
#include "online/session/SessionHooks.h"
#include "platform/debug/Log.h"
#include "platform/runtime/TimerQueue.h"
#include "services/account/UserEvent.h"

namespace online::commands {
namespace {

// The running recovery, held here until its lobby wait ends or a newer one
// replaces it.
std::shared_ptr<ReconnectionCommand>& running() {
    static std::shared_ptr<ReconnectionCommand> command;
    return command;
}

}  // namespace

ReconnectionCommand::ReconnectionCommand() = default;

ReconnectionCommand::~ReconnectionCommand() = default;

void ReconnectionCommand::inject(const platform::mvc::Injector& injector) {
    frame::core::commands::AbstractWorldEngineCommand::inject(injector);
    timers_ = injector.get<platform::runtime::TimerQueue>();
    hooks_ = injector.get<session::SessionHooks>();
}

void ReconnectionCommand::execute(platform::mvc::Event&) {
    // Taken before stopRunning, because the slot may hold this same command and emptying it could
    // otherwise drop the last owner.
    auto self = std::static_pointer_cast<ReconnectionCommand>(shared_from_this());
    stopRunning();
    if (dispatcher == nullptr || timers_ == nullptr || hooks_ == nullptr) {
        platform::debug::Log::error("reconnection",
                                    "no dispatcher, timers or session hooks; no recovery");
        return;
    }
    hooks_->recordFunnel("reconnectServiceStart");
    running() = self;
    // The callbacks end up in the command's own members; a strong reference there would form a
    // cycle and the command would never be freed.
    std::weak_ptr<ReconnectionCommand> weak = self;
    userLoaded_ = dispatcher->listen(services::account::UserEvent::USER_LOADED,
                                     [weak](platform::mvc::Event&) {
                                         if (auto command = weak.lock()) {
                                             command->onUserLoaded();
                                         }
                                     });

    dispatch(frame::core::events::WorldEvent(frame::core::events::WorldEvent::DESTROY_GAME_DATA));
    frame::core::events::ResetGameData reset;
    reset.destroy = true;
    reset.noSend = true;
    dispatch(frame::core::events::GameEvent(frame::core::events::GameEvent::RESET, reset));
    dispatch(frame::core::events::WorldEvent(frame::core::events::WorldEvent::CANCEL_GAME));
    dispatch(frame::core::events::UIEvent::withNames(frame::core::events::UIEvent::REMOVE_ALL, {}));

    RestartFlags::reset(gameModel, *hooks_);
    showLoader(true);

    reconnectTimer_ = timers_->callLater(RECONNECT_DELAY_MS, [weak] {
        auto command = weak.lock();
        if (!command) {
            return;
        }
        command->reconnectTimer_.release();
        command->hooks_->reconnect();
    });
    LobbyWait::Steps steps;
    steps.lobbyComplete = hooks_->lobbyComplete;
    steps.hideLoader = [weak] {
        if (auto command = weak.lock()) {
            command->showLoader(false);
            command->stop();
        }
    };
    lobbyWait_ = std::make_unique<LobbyWait>(*timers_, std::move(steps));
}

// The slot is emptied before stop runs, and the local pointer keeps the old command alive until
// stop returns.
void ReconnectionCommand::stopRunning() {
    if (auto previous = std::move(running())) {
        previous->stop();
    }
}

// Stays true after the world start has been raised, until the lobby wait ends or the recovery is
// stopped.
bool ReconnectionCommand::isRunning() {
    return running() != nullptr;
}

void ReconnectionCommand::stop() {
    // Clearing the slot below may drop the last owner, so this reference holds the object to the
    // end of the method. With no shared owner, lock gives null instead of throwing.
    auto keep = weak_from_this().lock();
    userLoaded_.reset();
    reconnectTimer_.reset();
    lobbyWait_.reset();
    // A command that is no longer the running one must leave the slot to its successor.
    if (running().get() == this) {
        running().reset();
    }
}

void ReconnectionCommand::onUserLoaded() {
    if (!userLoaded_.active()) {
        return;
    }
    auto keep = shared_from_this();
    // Dropped before INIT is raised, so another user load during or after the world start does not
    // raise it again. The lobby wait goes on.
    userLoaded_.reset();
    dispatch(frame::core::events::WorldEvent(frame::core::events::WorldEvent::INIT));
}

void ReconnectionCommand::showLoader(bool show) const {
    hooks_->showConnectLoader(show);
}

}  // namespace online::commands
