// The end-game countdown shared by the end-game commands: a timer of
// one-second ticks held in GameModel::countdownTimer, the two decisions that
// end a game, and the expiry of the running countdown, which a second give-up
// of the bot runs at once. The tick and expiry handlers belong to the command
// that started the timer: the timer keeps them, and with them the command,
// alive until they are dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/mvc/EventDispatcher.h"
#include "platform/runtime/Timer.h"

namespace frame::models {
class GameModel;
}

namespace online::countdown {

class Countdown {
public:
    static constexpr std::int64_t TICK_MS = 1000;
    static constexpr std::int32_t SECONDS = 60;
    static constexpr std::int32_t JOKER_SECONDS = 120;

    // Starts a countdown of that many ticks and stores it in the model with
    // countdown = seconds and opponentCountdown as given.
    static std::shared_ptr<platform::runtime::Timer> start(frame::models::GameModel& model,
                                                           platform::runtime::TimerQueue& timers,
                                                           std::int32_t seconds, bool opponent,
                                                           std::function<void()> onTick,
                                                           std::function<void()> onExpiry);
    // Stops the timer and drops its handlers; null does nothing.
    static void stop(const std::shared_ptr<platform::runtime::Timer>& timer);
    // Takes a countdown's own timer off the model (when it is still the
    // model's) and stops it.
    static void finish(frame::models::GameModel& model,
                       const std::weak_ptr<platform::runtime::Timer>& timer);
    // Stops the model's countdown and runs its expiry now; false when the
    // countdown has no expiry left (over, or not started here).
    static bool expireNow(frame::models::GameModel& model);

    // Clear isPlaying, set victory (or lose), raise PLAYER_WIN (or OPPONENT_WIN).
    static void playerWins(frame::models::GameModel& model,
                           platform::mvc::EventDispatcher* dispatcher);
    static void opponentWins(frame::models::GameModel& model,
                             platform::mvc::EventDispatcher* dispatcher);
};

}  // namespace online::countdown
