// The recovery after a lost connection, started by the connection-lost
// panel's button: tears the game and every panel down, resets the start
// flags, shows the connect loader, repeats the login path of the last start
// 2000 ms later and, once the account has loaded the user again, starts the
// world again (WorldEvent.INIT). The connect loader goes 1000 ms after the
// lobby is reached. A newer recovery replaces a running one, so one reload
// of the user never starts the world twice.
#pragma once

#include <cstdint>
#include <memory>

#include "frame/core/commands/AbstractWorldEngineCommand.h"
#include "platform/bind/Subscription.h"

namespace platform::runtime {
class TimerQueue;
}
namespace online::session {
struct SessionHooks;
}

namespace online::commands {

class LobbyWait;

class ReconnectionCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    static constexpr std::int64_t RECONNECT_DELAY_MS = 2000;

    ReconnectionCommand();
    ~ReconnectionCommand() override;

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;
    // Ends the recovery: no reconnect, no world start, no lobby wait.
    void stop();
    // Ends the running recovery, if any (also for tests).
    static void stopRunning();
    static bool isRunning();

private:
    void onUserLoaded();
    void showLoader(bool show) const;

    platform::runtime::TimerQueue* timers_ = nullptr;  // not owned
    const session::SessionHooks* hooks_ = nullptr;     // not owned
    platform::bind::Subscription userLoaded_;
    platform::bind::Subscription reconnectTimer_;
    std::unique_ptr<LobbyWait> lobbyWait_;
};

}  // namespace online::commands
