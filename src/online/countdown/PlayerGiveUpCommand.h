// The player pressed End Game. Behind, the player concedes at once; ahead or
// level, the opponent is told and gets 60 seconds (the own countdown) to
// overtake. During an opponent countdown the scores decide at once.
#pragma once

#include <memory>

#include "frame/core/commands/AbstractWorldEngineCommand.h"

namespace platform::runtime {
class TimerQueue;
class Timer;
}  // namespace platform::runtime

namespace online::countdown {

class PlayerGiveUpCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

private:
    void startOwnCountdown();
    void onTick();
    void onExpiry();

    platform::runtime::TimerQueue* timers_ = nullptr;  // not owned
    std::weak_ptr<platform::runtime::Timer> timer_;
};

}  // namespace online::countdown
