// What the main class is handed by the composition root: how to build the
// core and the context, and the account's and the load controller's entries
// it calls. An empty entry is skipped.
#pragma once

#include <cstdint>
#include <functional>

namespace platform::mvc {
class EventDispatcher;
}
namespace platform::gpu {
class Container;
}
namespace platform::runtime {
class TimerQueue;
}

namespace frame::main {

struct MainSetup {
    platform::runtime::TimerQueue* timers = nullptr;  // must outlive the main class

    // Installs the handler of uncaught errors.
    std::function<void()> installErrorHandler;
    // Builds the application core on the stage; returns its dispatcher.
    std::function<platform::mvc::EventDispatcher&()> buildCore;
    // Sets the load controller's start-up callback.
    std::function<void(std::function<void()> initSelectUser)> setInitFinish;
    // Whether Context exists; builds it (and so starts the loading chain).
    std::function<bool()> contextExists;
    std::function<void()> buildContext;

    std::function<bool()> isFBConnected;
    std::function<bool()> isUnidentified;
    std::function<bool()> isRegisteredGuest;
    std::function<void()> loadInitEndpointGuest;
    std::function<void()> loadInitEndpoint;
    // The account's explicit social login.
    std::function<void()> loginUser;
    // SaloonsView.IS_COMPLETE.
    std::function<void(bool complete)> setLobbyComplete;

    // The developer connection check: whether the game-server client exists
    // and whether its socket is connected, and the check's time-out in seconds.
    std::function<bool()> hasGameServer;
    std::function<bool()> gameServerConnected;
    std::function<double()> connectionCheckTimeoutSeconds;
    // Where the connection check is drawn: the GPU root.
    std::function<platform::gpu::Container*()> developerToolHost;
};

}  // namespace frame::main
