// The human opponent pressed End Game: the player gets 60 seconds to
// overtake (the human countdown). Its end decides nothing: the result comes
// from the server through the opponent watcher, or from the player's own End
// Game. Only one human countdown is started per game.
#pragma once

#include <memory>

#include "frame/core/commands/AbstractWorldEngineCommand.h"

namespace platform::runtime {
class TimerQueue;
class Timer;
}  // namespace platform::runtime

namespace online::countdown {

class OpponentEndGameCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

private:
    void onTick();
    void onExpiry();

    platform::runtime::TimerQueue* timers_ = nullptr;  // not owned
    std::weak_ptr<platform::runtime::Timer> timer_;
};

}  // namespace online::countdown
