// Connects to the first game server of the launch parameters (zone
// "dunmore2", default room "Lobby") and keeps the connection: on CONNECTED it
// raises WorldEvent.LOGIN and starts the keep-alive loop; a loss or a failed
// attempt stops the loop, sets DISCONNECT_TYPE and asks for the
// connection-lost display (not while an account switch logs in). The pushed
// messages, the administrator messages and other users' private messages
// (handed to the chat receiver) are handled here too. Only the latest
// connection command lives: a new one destroys the previous.
#pragma once

#include <memory>
#include <string>

#include "frame/core/commands/AbstractWorldEngineCommand.h"
#include "platform/bind/Subscription.h"

namespace online::server {
class Server;
}
namespace platform::runtime {
class TimerQueue;
}
namespace platform::tween {
class TweenEngine;
}
namespace online::session {
struct SessionHooks;
}

namespace online::commands {

class AdminMessageHandler;
class ConnectionKeepAlive;
class ConnectionLostDisplay;
class PushMessageHandler;

class InitConnectionCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    static constexpr const char* ZONE = "dunmore2";
    static constexpr const char* DEFAULT_ROOM = "Lobby";
    static constexpr const char* CONNECTION_LOST = "connection_lost";
    static constexpr const char* UNABLE_TO_LOGIN = "unable_to_login";
    // The connection-lost panel's message key: "" while connecting.
    static inline std::string DISCONNECT_TYPE;

    InitConnectionCommand();
    ~InitConnectionCommand() override;

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;
    // Removes the listeners and clears the keep-alive timers.
    void destroy();
    const ConnectionKeepAlive* keepAlive() const { return keepAlive_.get(); }
    const PushMessageHandler* pushMessages() const { return pushMessages_.get(); }

private:
    void onConnected();
    void onConnectionLost(const char* disconnectType);
    void listenForMessages();

    server::Server* gameServer_ = nullptr;                    // not owned
    platform::runtime::TimerQueue* timers_ = nullptr;         // not owned
    ConnectionLostDisplay* connectionLostDisplay_ = nullptr;  // not owned
    platform::tween::TweenEngine* tweens_ = nullptr;          // not owned
    const session::SessionHooks* hooks_ = nullptr;            // not owned
    std::unique_ptr<ConnectionKeepAlive> keepAlive_;
    std::unique_ptr<AdminMessageHandler> adminMessages_;
    std::unique_ptr<PushMessageHandler> pushMessages_;
    platform::bind::SubscriptionBag subscriptions_;
};

}  // namespace online::commands
