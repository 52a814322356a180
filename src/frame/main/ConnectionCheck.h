// The developer's connection check: a "Check Connection" button and a status
// text box under it, drawn at (X, Y) on the GPU root above everything. A
// press asks the game server and waits for its answer or for the time-out,
// whichever comes first.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/bind/Subscription.h"
#include "platform/mvc/OwnerToken.h"

namespace platform::gpu {
class Button;
class Container;
class TextField;
}  // namespace platform::gpu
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
    // Where the button and its status box are drawn (the GPU root); must
    // outlive the check.
    platform::gpu::Container* host = nullptr;
};

class ConnectionCheck {
public:
    static constexpr const char* BUTTON_LABEL = "Check Connection";
    static constexpr float X = 15;
    static constexpr float Y = 100;
    static constexpr float BUTTON_WIDTH = 160;
    static constexpr float BUTTON_HEIGHT = 32;
    static constexpr float STATUS_HEIGHT = 30;

    explicit ConnectionCheck(ConnectionCheckSetup setup);
    ~ConnectionCheck();
    ConnectionCheck(const ConnectionCheck&) = delete;
    ConnectionCheck& operator=(const ConnectionCheck&) = delete;

    void press();
    const std::string& status() const { return status_; }
    bool buttonEnabled() const { return enabled_; }
    // The drawn pair; null without a host.
    platform::gpu::Container* view() const { return view_.get(); }
    platform::gpu::Button* button() const { return button_.get(); }
    platform::gpu::TextField* statusField() const { return statusField_.get(); }

private:
    void build();
    void finish(bool answered);
    void refresh();

    ConnectionCheckSetup setup_;
    std::string status_;
    bool enabled_ = true;
    double timeout_ = 0;
    platform::bind::Subscription timer_;
    std::shared_ptr<platform::gpu::Container> view_;
    std::shared_ptr<platform::gpu::Button> button_;
    std::shared_ptr<platform::gpu::TextField> statusField_;
    platform::mvc::OwnerToken alive_;
};

}  // namespace frame::main
