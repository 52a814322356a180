/*
 * Starts, stops and decides the end-game countdown. The running timer is held by the model, while
 * a file-local slot remembers its expiry weakly so that it can be run early. Stopping a countdown
 * drops its handlers, and with them the expiry, so a finished countdown cannot be expired again.
 * The tick handler, not this code, lowers the model's count.
 */
#include "online/countdown/Countdown.h"

#include <utility>

#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"

namespace online::countdown {
namespace {

// The expiry of the countdown last started. Only one countdown runs at a
// time, and the entry is weak on both sides: it neither keeps the timer nor
// the command of its handlers alive.
struct ExpirySlot {
    std::weak_ptr<platform::runtime::Timer> timer;
    std::weak_ptr<std::function<void()>> expiry;
};

ExpirySlot& slot() {
    static ExpirySlot current;
    return current;
}

void raise(platform::mvc::EventDispatcher* dispatcher, const char* type) {
    if (dispatcher != nullptr) {
        frame::core::events::WorldEvent event(type);
        dispatcher->dispatchEvent(event);
    }
}

}  // namespace

std::shared_ptr<platform::runtime::Timer> Countdown::start(frame::models::GameModel& model,
                                                           platform::runtime::TimerQueue& timers,
                                                           std::int32_t seconds, bool opponent,
                                                           std::function<void()> onTick,
                                                           std::function<void()> onExpiry) {
    auto timer = std::make_shared<platform::runtime::Timer>(timers, TICK_MS, seconds);
    // Shared so that the completion handler owns it and the slot can merely watch it.
    auto expiry = std::make_shared<std::function<void()>>(std::move(onExpiry));
    timer->onTimer(std::move(onTick));
    timer->onComplete([expiry] { (*expiry)(); });
    slot() = ExpirySlot{timer, expiry};
    // The model is filled before the timer starts, so the first tick finds the full count: 60
    // becomes 59 after one second.
    model.countdown = seconds;
    model.countdownTimer = timer;
    model.opponentCountdown = opponent;
    timer->start();
    return timer;
}

void Countdown::finish(frame::models::GameModel& model,
                       const std::weak_ptr<platform::runtime::Timer>& weak) {
    const auto timer = weak.lock();
    // If a newer countdown has taken the model's place, that one stays and just the old timer is
    // stopped.
    if (model.countdownTimer.get() == timer) {
        model.countdownTimer = nullptr;
    }
    stop(timer);
}

void Countdown::stop(const std::shared_ptr<platform::runtime::Timer>& timer) {
    if (!timer) {
        return;
    }
    timer->stop();
    // The handlers hold the command that started the timer; clearing them releases it.
    timer->onTimer({});
    timer->onComplete({});
}

bool Countdown::expireNow(frame::models::GameModel& model) {
    const std::shared_ptr<platform::runtime::Timer> timer = model.countdownTimer.get();
    // The slot describes the countdown last started, so its expiry must not be run for a different
    // timer in the model.
    if (!timer || slot().timer.lock() != timer) {
        return false;
    }
    // Held here: the expiry drops the handlers that own it.
    std::shared_ptr<std::function<void()>> expiry = slot().expiry.lock();
    if (!expiry) {
        return false;
    }
    // Stopped first, so that the timer does not complete as well and run the expiry a second time.
    timer->stop();
    (*expiry)();
    return true;
}

void Countdown::playerWins(frame::models::GameModel& model,
                           platform::mvc::EventDispatcher* dispatcher) {
    // The result is in the model before the event goes out, so its listeners read a decided game.
    model.isPlaying = false;
    model.victory = true;
    raise(dispatcher, frame::core::events::WorldEvent::PLAYER_WIN);
}

void Countdown::opponentWins(frame::models::GameModel& model,
                             platform::mvc::EventDispatcher* dispatcher) {
    model.isPlaying = false;
    model.lose = true;
    raise(dispatcher, frame::core::events::WorldEvent::OPPONENT_WIN);
}

}  // namespace online::countdown
