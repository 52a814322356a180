/*
 * Opens the game-server connection after attaching the message handlers, the keep-alive loop and
 * the listeners for connect, loss and error. The latest command is reachable through a static weak
 * pointer; execute destroys the previous one first, so that its listeners do not react to the new
 * connection. A connect raises LOGIN and starts the keep-alive. A loss or an error stops it,
 * records the reason in DISCONNECT_TYPE and, unless an account switch is running, shows the
 * connection-lost display.
 */
#include "online/commands/InitConnectionCommand.h"

#include <charconv>
#include <cmath>

#include "frame/context/SetupMap.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/commands/AdminMessageHandler.h"
#include "online/commands/ConnectionKeepAlive.h"
#include "online/commands/ConnectionLostDisplay.h"
#include "online/commands/PushMessageHandler.h"
#include "online/commands/ReLoginCommand.h"
#include "online/server/PrivateMessage.h"
#include "online/server/Server.h"
#include "online/server/ServerEvent.h"
#include "online/session/SessionHooks.h"
#include "platform/debug/Log.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/tween/TweenEngine.h"

namespace online::commands {
namespace {

constexpr const char* MODULE = "connection";

// Weak, so the static adds no owner: lock gives null once the command is gone, and execute then
// has nothing to destroy.
std::weak_ptr<InitConnectionCommand>& latest() {
    static std::weak_ptr<InitConnectionCommand> command;
    return command;
}

}  // namespace

InitConnectionCommand::InitConnectionCommand() = default;

InitConnectionCommand::~InitConnectionCommand() = default;

void InitConnectionCommand::inject(const platform::mvc::Injector& injector) {
    frame::core::commands::AbstractWorldEngineCommand::inject(injector);
    gameServer_ = injector.get<server::Server>();
    timers_ = injector.get<platform::runtime::TimerQueue>();
    connectionLostDisplay_ = injector.get<ConnectionLostDisplay>();
    tweens_ = injector.get<platform::tween::TweenEngine>();
    hooks_ = injector.get<session::SessionHooks>();
}

void InitConnectionCommand::execute(platform::mvc::Event&) {
    auto self = std::static_pointer_cast<InitConnectionCommand>(shared_from_this());
    if (auto previous = latest().lock(); previous && previous != self) {
        previous->destroy();
    }
    latest() = self;
    // Cleared at each start, so the reason of an earlier loss does not linger; the failures below
    // set it anew.
    DISCONNECT_TYPE.clear();
    if (gameServer_ == nullptr || timers_ == nullptr || dispatcher == nullptr ||
        gameModel == nullptr || hooks_ == nullptr) {
        platform::debug::Log::error(
            MODULE, "no game server, timers, dispatcher, model or session hooks; not connecting");
        return;
    }
    hooks_->recordFunnel("initServiceStart");
    const auto& launchParams = gameModel->launchParams.get();
    if (!launchParams || launchParams->gameServers.empty()) {
        platform::debug::Log::error(MODULE, "no game server in the launch parameters");
        // The recovery runs the init call again, which may bring the list.
        onConnectionLost(UNABLE_TO_LOGIN);
        return;
    }
    // Attached before connect, so messages that come right after the connection opens find their
    // handlers.
    listenForMessages();
    // Only the first entry is ever tried.
    const std::string& entry = launchParams->gameServers.front();
    // Splits at the last colon: "game1:9933" has it at index 5, giving host "game1" and port 9933.
    const std::size_t colon = entry.rfind(':');
    int port = 0;
    // Without a colon this points to the end of the entry, so from_chars gets an empty range and
    // reports an error.
    const char* portBegin = entry.data() + (colon == std::string::npos ? entry.size() : colon + 1);
    auto [portEnd, portError] = std::from_chars(portBegin, entry.data() + entry.size(), port);
    // The number must reach the end of the entry: "game1:99x" is refused although from_chars reads
    // 99. An empty host, as in ":9933", and ports such as 0 or 70000 are refused too.
    if (colon == std::string::npos || colon == 0 || portError != std::errc() ||
        portEnd != entry.data() + entry.size() || port <= 0 || port > 65535) {
        platform::debug::Log::error(MODULE, "bad game server entry \"" + entry + "\"");
        onConnectionLost(UNABLE_TO_LOGIN);
        return;
    }

    ConnectionKeepAlive::Timing timing;
    // Functions and not values, so a change in SetupMap reaches a loop that is already running.
    timing.timeoutSeconds = [] {
        return double(frame::context::SetupMap::CONNECTION_CHECK_TIMEOUT);
    };
    timing.pingSeconds = [] { return double(frame::context::SetupMap::CONNECTION_CHECK_PING); };
    keepAlive_ = std::make_unique<ConnectionKeepAlive>(*timers_, *gameServer_, *dispatcher, timing);
    // The listeners keep this command alive until a newer one destroys it.
    subscriptions_.add(gameServer_->listen(server::ServerEvent::CONNECTED,
                                           [self](platform::mvc::Event&) { self->onConnected(); }));
    subscriptions_.add(gameServer_->listen(
        server::ServerEvent::DISCONNECTED,
        [self](platform::mvc::Event&) { self->onConnectionLost(CONNECTION_LOST); }));
    subscriptions_.add(gameServer_->listen(
        server::ServerEvent::CONNECTION_ERROR,
        [self](platform::mvc::Event&) { self->onConnectionLost(UNABLE_TO_LOGIN); }));
    // Comes last, because onConnected uses keepAlive_ without a null test and the listeners must
    // be in place before the first event.
    gameServer_->connect(entry.substr(0, colon), port, ZONE, DEFAULT_ROOM);
}

void InitConnectionCommand::listenForMessages() {
    frame::models::GameModel* model = gameModel;
    PushMessageHandler::Delay delay;
    // Delays run on the tween engine when there is one, otherwise on the timer queue, where 1.5
    // seconds become 1500 ms. Both ways return a Subscription, through which the handler can
    // cancel a pending call.
    if (tweens_ != nullptr) {
        platform::tween::TweenEngine* tweens = tweens_;
        delay = [tweens](double seconds, std::function<void()> call) {
            platform::tween::Handle handle = tweens->delayedCall(seconds, std::move(call));
            return platform::bind::Subscription([handle]() mutable { handle.cancel(); });
        };
    } else {
        platform::runtime::TimerQueue* timers = timers_;
        delay = [timers](double seconds, std::function<void()> call) {
            return timers->callLater(std::llround(seconds * 1000.0), std::move(call));
        };
    }
    const session::SessionHooks* hooks = hooks_;
    // Runs when the handler asks for the lobby, not now, and requests a new panel for each call;
    // null means that the hooks gave none.
    PushMessageHandler::LobbyOpener lobby = [hooks]() -> std::shared_ptr<platform::mvc::Event> {
        auto panel = hooks->newLobbyPanel();
        if (!panel) {
            return nullptr;
        }
        return std::make_shared<frame::core::events::UIEvent>(
            frame::core::events::UIEvent::withPanels(frame::core::events::UIEvent::ADD_PANEL,
                                                     {panel}));
    };
    pushMessages_ = std::make_unique<PushMessageHandler>(*gameServer_, *dispatcher, *gameModel,
                                                         std::move(delay), std::move(lobby));
    // The flag lives in the game model and not in the handler, so the handler of a later
    // connection still knows that the alert was shown.
    adminMessages_ = std::make_unique<AdminMessageHandler>(
        *gameServer_, *dispatcher,
        AdminMessageHandler::WarningFlag{[model] { return model->floodingWarning.get(); },
                                         [model] { model->floodingWarning = true; }});
    subscriptions_.add(gameServer_->listen(
        server::ServerEvent::PRIVATE_MESSAGE, [hooks](platform::mvc::Event& event) {
            if (const auto* message = event.dataAs<server::PrivateMessage>()) {
                hooks->chatReceived(*message);
            }
        }));
}

void InitConnectionCommand::destroy() {
    // The listeners' copies of self may be the last owners, and clearing the subscriptions drops
    // them; keep holds the command until the steps below are done.
    auto keep = weak_from_this().lock();
    subscriptions_.clear();
    adminMessages_.reset();
    pushMessages_.reset();
    if (keepAlive_) {
        keepAlive_->stop();
    }
}

void InitConnectionCommand::onConnected() {
    dispatch(frame::core::events::WorldEvent(frame::core::events::WorldEvent::LOGIN));
    // The first check comes one timeout later, so LOGIN goes out ahead of it.
    keepAlive_->start();
}

void InitConnectionCommand::onConnectionLost(const char* disconnectType) {
    // Null when the server list is empty or its entry is bad, since execute reports those before
    // it creates the loop.
    if (keepAlive_) {
        keepAlive_->stop();
    }
    // Set before the display is shown, which takes its message from it, and also during an account
    // switch, when nothing is shown.
    DISCONNECT_TYPE = disconnectType;
    // The account switch closes the connection itself and restarts the world.
    if (ReLoginCommand::DOING_LOGIN) {
        return;
    }
    if (connectionLostDisplay_ != nullptr) {
        connectionLostDisplay_->show();
    } else {
        platform::debug::Log::warn(MODULE, std::string("connection lost (") + disconnectType +
                                               "); no connection-lost display");
    }
}

}  // namespace online::commands
