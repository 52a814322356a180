// The wait of the recovery and the account switch for the lobby: from 3000 ms
// after the restart, every 500 ms, it tests whether the lobby has been
// reached, and once it has, runs the completion and then, 1000 ms later, the
// loader's end. The wait has no limit; resetting the object ends it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/bind/Subscription.h"
#include "platform/mvc/OwnerToken.h"

namespace platform::runtime {
class TimerQueue;
}

namespace online::commands {

class LobbyWait {
public:
    static constexpr std::int64_t FIRST_TEST_MS = 3000;
    static constexpr std::int64_t TEST_INTERVAL_MS = 500;
    static constexpr std::int64_t LOADER_DELAY_MS = 1000;

    struct Steps {
        std::function<bool()> lobbyComplete;
        std::function<void()> reached;     // at once when the lobby is found
        std::function<void()> hideLoader;  // LOADER_DELAY_MS later
    };

    LobbyWait(platform::runtime::TimerQueue& timers, Steps steps);
    ~LobbyWait();
    LobbyWait(const LobbyWait&) = delete;
    LobbyWait& operator=(const LobbyWait&) = delete;

    bool waiting() const { return timer_.active(); }

private:
    void test();

    platform::runtime::TimerQueue& timers_;
    Steps steps_;
    platform::bind::Subscription timer_;
    platform::mvc::OwnerToken token_;
};

}  // namespace online::commands
