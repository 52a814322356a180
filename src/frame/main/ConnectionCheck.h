// The developer's connection check: a "Check Connection" button and a status
// text under it. A press asks the game server and waits for its answer or
// for the time-out, whichever comes first.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/bind/Subscription.h"
#include "platform/mvc/OwnerToken.h"

namespace platform::runtime {
class TimerQueue;
}

namespace frame::main {

struct ConnectionCheckSetup {
    platform::runtime::TimerQueue* timers = nullptr;
    std::function<bool()> hasGameServer;
    std::function<bool()> gameServerConnected;
    std::function<double()> timeoutSeconds;
    // Raises WorldEvent::CHECK_CONNECTION with the callback.
    std::function<void(std::function<void()> answered)> check;
};

class ConnectionCheck {
public:
    static constexpr const char* BUTTON_LABEL = "Check Connection";
    static constexpr float X = 15;
    static constexpr float Y = 100;

    explicit ConnectionCheck(ConnectionCheckSetup setup);
    ~ConnectionCheck();
    ConnectionCheck(const ConnectionCheck&) = delete;
    ConnectionCheck& operator=(const ConnectionCheck&) = delete;

    void press();
    const std::string& status() const { return status_; }
    bool buttonEnabled() const { return enabled_; }

private:
    void finish(bool answered);

    ConnectionCheckSetup setup_;
    std::string status_;
    bool enabled_ = true;
    double timeout_ = 0;
    platform::bind::Subscription timer_;
    platform::mvc::OwnerToken alive_;
};

}  // namespace frame::main
