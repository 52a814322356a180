/*
 * Handles the player's End Game press, choosing between an immediate result and a countdown for
 * the opponent. Bonus and tutorial games end first, then a countdown already in the model is
 * settled, and after that the scores decide. The player's own countdown marks itself as not the
 * opponent's, which is how a second press recognises it.
 */
#include "online/countdown/PlayerGiveUpCommand.h"

#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/sound/Sounds.h"
#include "online/countdown/Countdown.h"
#include "online/data/DataPorts.h"
#include "platform/debug/Log.h"
#include "platform/runtime/TimerQueue.h"
#include "services/stats/StatsVars.h"

namespace online::countdown {

using frame::core::events::WorldEvent;

void PlayerGiveUpCommand::inject(const platform::mvc::Injector& injector) {
    AbstractWorldEngineCommand::inject(injector);
    timers_ = injector.get<platform::runtime::TimerQueue>();
}

void PlayerGiveUpCommand::execute(platform::mvc::Event&) {
    if (gameModel == nullptr) {
        return;
    }
    frame::models::GameModel& model = *gameModel;
    const std::int32_t player = model.playerScore.get();
    const std::int32_t opponent = model.opponentScore.get();
    auto& vars = services::stats::StatsVars::instance();
    vars.user_click_endgame = true;
    // A tie counts as ahead in these statistics.
    if (player >= opponent) {
        vars.user_click_endgame_ahead = true;
    }

    if (model.bonusGameInProgress.get() || model.tutorialGameInProgress.get()) {
        // These games have no opponent to race; the result flow reports them.
        model.isPlaying = false;
        model.victory = true;
        dispatch(WorldEvent(WorldEvent::OPPONENT_WIN));
        return;
    }
    const auto timer = model.countdownTimer.get();
    // Pressing again during the player's own countdown hands the win to the opponent, whatever the
    // scores are.
    if (timer && !model.opponentCountdown.get()) {
        Countdown::stop(timer);
        Countdown::opponentWins(model, dispatcher);
        return;
    }
    if (timer) {
        Countdown::stop(timer);
        model.countdownTimer = nullptr;
        // During the opponent's countdown the player must be strictly ahead: 100 to 100 loses
        // here.
        if (player > opponent) {
            Countdown::playerWins(model, dispatcher);
        } else {
            Countdown::opponentWins(model, dispatcher);
        }
        return;
    }
    // Being behind loses at once; a tie or a lead goes on to notify the opponent and start the
    // countdown.
    if (player < opponent) {
        Countdown::opponentWins(model, dispatcher);
        return;
    }
    dispatch(WorldEvent(WorldEvent::NOTIFY_END_GAME));
    data::playSound(dispatcher, frame::sound::Sounds::REST);
    startOwnCountdown();
}

void PlayerGiveUpCommand::startOwnCountdown() {
    if (timers_ == nullptr) {
        platform::debug::Log::error("countdown", "no runtime timers for the own countdown");
        return;
    }
    auto self = std::static_pointer_cast<PlayerGiveUpCommand>(shared_from_this());
    timer_ = Countdown::start(
        *gameModel, *timers_, Countdown::SECONDS, false, [self] { self->onTick(); },
        [self] { self->onExpiry(); });
    // The player has ended their own play, so the controls stay off while the opponent uses the
    // remaining time.
    gameModel->gameControlsEnabled = false;
}

void PlayerGiveUpCommand::onTick() {
    frame::models::GameModel& model = *gameModel;
    model.countdown = model.countdown.get() - 1;
    // The player's own win set the countdown to -1; the game is decided, so
    // the countdown ends here instead of raising a second result.
    if (model.countdown.get() < 0) {
        // A normal run of 60 ticks ends at 0 and does not get here.
        Countdown::finish(model, timer_);
    }
}

void PlayerGiveUpCommand::onExpiry() {
    frame::models::GameModel& model = *gameModel;
    // Removes the timer and its handlers before the result is raised, so listeners do not find
    // this countdown still in the model.
    Countdown::finish(model, timer_);
    // Here a tie goes to the player, unlike a press during the opponent's countdown: at 100 to 100
    // the opponent had the time to overtake and did not.
    if (model.playerScore.get() >= model.opponentScore.get()) {
        Countdown::playerWins(model, dispatcher);
    } else {
        Countdown::opponentWins(model, dispatcher);
    }
}

}  // namespace online::countdown
