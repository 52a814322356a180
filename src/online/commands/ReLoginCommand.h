// The account switch: a guest connecting to the social network, or a player
// logging in again after a logout. It runs the social-network login; once the
// account layer has loaded the new user it closes the game-server connection
// and drops every panel, and the lost connection then restarts the world
// (WorldEvent.INIT) for the new user. While the switch logs in, DOING_LOGIN
// keeps the lost connection from showing the connection-lost panel. A failed
// social login ends the switch without touching the connection.
#pragma once

#include <memory>

#include "frame/core/commands/AbstractWorldEngineCommand.h"
#include "platform/bind/Subscription.h"

namespace platform::net {
class GameClient;
}
namespace platform::runtime {
class TimerQueue;
}
namespace online::server {
class Server;
}
namespace online::session {
struct SessionHooks;
}

namespace online::commands {

class LobbyWait;

class ReLoginCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    static inline bool DOING_LOGIN = false;

    ReLoginCommand();
    ~ReLoginCommand() override;

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

    // Ends the running switch, if any, and clears DOING_LOGIN (also for tests).
    static void stopRunning();
    static bool isRunning();

private:
    void onDoLogin();
    void onLoginFailed();
    void onUserLoaded();
    void onConnectionLost();
    void restartWorld();
    void removeSubscriptions();
    void finish();
    void showLoader(bool show) const;
    platform::net::GameClient* client() const;

    server::Server* gameServer_ = nullptr;             // not owned
    platform::runtime::TimerQueue* timers_ = nullptr;  // not owned
    const session::SessionHooks* hooks_ = nullptr;     // not owned
    platform::bind::SubscriptionBag subscriptions_;
    std::unique_ptr<LobbyWait> lobbyWait_;
};

}  // namespace online::commands
