/*
 * Runs a loop of two timers: checkTimer_ leads to the next check, waitTimer_ to a miss. Each step
 * clears both before it arms one, so a check and a miss are not pending together. An answer resets
 * the count and returns to the slow rhythm, while a miss checks again at once or disconnects.
 */
#include "online/commands/ConnectionKeepAlive.h"

#include <cmath>

#include "frame/core/events/WorldEvent.h"
#include "online/server/Server.h"
#include "platform/debug/Log.h"

namespace online::commands {

ConnectionKeepAlive::ConnectionKeepAlive(platform::runtime::TimerQueue& timers,
                                         server::Server& server,
                                         platform::mvc::EventDispatcher& core, Timing timing)
    : timers_(timers), server_(server), core_(core), timing_(std::move(timing)) {}

ConnectionKeepAlive::~ConnectionKeepAlive() {
    // The timer callbacks capture this object, so none may stay armed after it.
    clearTimers();
}

std::int64_t ConnectionKeepAlive::milliseconds(double seconds) {
    // A delay is at least 1 ms: 0.0004 seconds rounds to 0 and becomes 1.
    return std::max<std::int64_t>(1, std::llround(seconds * 1000.0));
}

void ConnectionKeepAlive::start() {
    clearTimers();
    misses_ = 0;
    const double timeout = timing_.timeoutSeconds();
    checkTimer_ = timers_.callLater(milliseconds(timeout), [this, timeout] { check(timeout); });
}

void ConnectionKeepAlive::stop() {
    clearTimers();
    misses_ = 0;
}

void ConnectionKeepAlive::clearTimers() {
    checkTimer_.reset();
    waitTimer_.reset();
}

void ConnectionKeepAlive::check(double waitSeconds) {
    clearTimers();
    if (!server_.isConnected()) {
        return;
    }
    // Watched because a handler of the event may destroy this loop; after the dispatch, members
    // may be touched only while the token is alive.
    const platform::mvc::OwnerToken::Watch token = token_.watch();
    frame::core::events::WorldEvent event(frame::core::events::WorldEvent::CHECK_CONNECTION, {},
                                          [this, token] {
                                              if (token.alive()) {
                                                  answer();
                                              }
                                          });
    core_.dispatchEvent(event);
    // Armed after the dispatch, which may already have delivered an answer.
    if (token.alive() && !checkTimer_.active()) {
        waitTimer_ = timers_.callLater(milliseconds(waitSeconds),
                                       [this, waitSeconds] { miss(waitSeconds); });
    }
}

void ConnectionKeepAlive::answer() {
    clearTimers();
    misses_ = 0;
    // Read now and carried along as the wait of the next check, which follows a whole ping delay
    // later.
    const double timeout = timing_.timeoutSeconds();
    checkTimer_ =
        timers_.callLater(milliseconds(timing_.pingSeconds()), [this, timeout] { check(timeout); });
}

void ConnectionKeepAlive::miss(double waitSeconds) {
    clearTimers();
    ++misses_;
    platform::debug::Log::warn("keep-alive",
                               "connection check unanswered (" + std::to_string(misses_) + ")");
    if (misses_ >= MAX_MISSES) {
        server_.disconnect();
        return;
    }
    // With a timeout of 5 seconds the waits are 5, 3.33 and 2.22, so the third miss disconnects
    // about 10.6 seconds after the first check.
    check(waitSeconds / 1.5);
}

}  // namespace online::commands
