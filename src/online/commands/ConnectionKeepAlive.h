// The keep-alive loop of the live connection command: after connecting it
// raises WorldEvent.CHECK_CONNECTION with an answer callback, waits for the
// answer, and closes the connection after three unanswered checks in a row.
// T (first delay and first wait) and P (delay from an answer to the next
// check) are read when each timer is armed. An unanswered check is retried
// at once with its wait divided by 1.5.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/bind/Subscription.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/OwnerToken.h"
#include "platform/runtime/TimerQueue.h"

namespace online::server {
class Server;
}

namespace online::commands {

// The two settings in seconds; 5 and 10 unless the init reply replaces them.
struct KeepAliveTiming {
    std::function<double()> timeoutSeconds = [] { return 5.0; };
    std::function<double()> pingSeconds = [] { return 10.0; };
};

class ConnectionKeepAlive {
public:
    static constexpr int MAX_MISSES = 3;
    using Timing = KeepAliveTiming;

    ConnectionKeepAlive(platform::runtime::TimerQueue& timers, server::Server& server,
                        platform::mvc::EventDispatcher& core, Timing timing = {});
    ~ConnectionKeepAlive();
    ConnectionKeepAlive(const ConnectionKeepAlive&) = delete;
    ConnectionKeepAlive& operator=(const ConnectionKeepAlive&) = delete;

    // On CONNECTED: the miss count becomes 0 and the first check is armed.
    void start();
    // On a loss or when the owner goes: both timers are cleared and the count reset.
    void stop();
    int missCount() const { return misses_; }

private:
    void check(double waitSeconds);
    void answer();
    void miss(double waitSeconds);
    void clearTimers();
    static std::int64_t milliseconds(double seconds);

    platform::runtime::TimerQueue& timers_;
    server::Server& server_;
    platform::mvc::EventDispatcher& core_;
    Timing timing_;
    int misses_ = 0;
    platform::bind::Subscription checkTimer_;
    platform::bind::Subscription waitTimer_;
    // Answers hold this weakly: a late answer reaching a loop that is gone does nothing.
    platform::mvc::OwnerToken token_;
};

}  // namespace online::commands
