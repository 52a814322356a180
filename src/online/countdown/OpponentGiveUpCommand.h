// The bot gave up. Strictly behind, the player wins at once; otherwise the
// player gets the bot countdown of 60 seconds. When it runs out with the
// player not ahead, a tournament offers once per game the joker request: a
// paid magic joker and 120 more seconds. A second give-up during the
// countdown ends it at once.
#pragma once

#include <memory>

#include "frame/core/commands/AbstractWorldEngineCommand.h"

namespace platform::runtime {
class TimerQueue;
class Timer;
}  // namespace platform::runtime

namespace online::countdown {

class OpponentGiveUpCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

private:
    void startBotCountdown(std::int32_t seconds);
    void onTick();
    void onExpiry();
    void offerJokerRequest();

    platform::runtime::TimerQueue* timers_ = nullptr;  // not owned
    std::weak_ptr<platform::runtime::Timer> timer_;
};

}  // namespace online::countdown
