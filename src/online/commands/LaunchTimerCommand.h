// The local copy of the server's clock: sets GameModel.currentServerTime to
// the event's data (seconds, a number or a text) and advances it once a
// second. Ticks that fire while rendering is stopped (the app is in the
// background) are held back and added with the next tick in front, so the
// clock catches up. Only one clock runs: a new command stops the previous.
#pragma once

#include <memory>

#include "frame/core/commands/AbstractWorldEngineCommand.h"

namespace platform::runtime {
class Timer;
class TimerQueue;
}  // namespace platform::runtime
namespace online::session {
struct SessionHooks;
}

namespace online::commands {

class LaunchTimerCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    static constexpr std::int64_t TICK_MS = 1000;

    LaunchTimerCommand();
    ~LaunchTimerCommand() override;

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

    // Stops and drops the running clock, if any (also for tests).
    static void stopClock();
    static bool clockRunning();
    int heldTicks() const { return held_; }

private:
    void stop();
    void tick();

    platform::runtime::TimerQueue* timers_ = nullptr;  // not owned
    const session::SessionHooks* hooks_ = nullptr;     // not owned
    std::unique_ptr<platform::runtime::Timer> timer_;
    int held_ = 0;
};

}  // namespace online::commands
