/*
 * Starts the countdown that a human opponent's End Game gives the player, and announces it with a
 * sound and a chat line. The ticks lower the model's count, and the expiry merely stops the timer
 * without choosing a winner.
 */
#include "online/countdown/OpponentEndGameCommand.h"

#include "frame/locale/Loc.h"
#include "frame/models/GameModel.h"
#include "frame/sound/Sounds.h"
#include "online/countdown/Countdown.h"
#include "online/data/DataPorts.h"
#include "platform/debug/Log.h"
#include "platform/runtime/TimerQueue.h"

namespace online::countdown {

void OpponentEndGameCommand::inject(const platform::mvc::Injector& injector) {
    AbstractWorldEngineCommand::inject(injector);
    timers_ = injector.get<platform::runtime::TimerQueue>();
}

void OpponentEndGameCommand::execute(platform::mvc::Event&) {
    // A timer in the model blocks the start whether it is running or already stopped.
    if (gameModel == nullptr || gameModel->countdownTimer.get()) {
        return;
    }
    if (timers_ == nullptr) {
        platform::debug::Log::error("countdown", "no runtime timers for the human countdown");
        return;
    }
    frame::models::GameModel& model = *gameModel;
    data::playSound(dispatcher, frame::sound::Sounds::REST);
    auto self = std::static_pointer_cast<OpponentEndGameCommand>(shared_from_this());
    // The handlers keep this command alive through self, while timer_ is weak so that command and
    // timer do not own each other.
    timer_ = Countdown::start(
        model, *timers_, Countdown::SECONDS, true, [self] { self->onTick(); },
        [self] { self->onExpiry(); });
    // A virtual opponent with a chat chance of 0 stays silent.
    if (!(model.isVirtual.get() && model.botChatChance.get() == 0)) {
        const std::string& full = model.opponentName.get();
        // Cuts the name at the first underscore: "Anna_12" becomes "Anna". Without one, find gives
        // npos and substr keeps the whole name.
        const std::string name = full.substr(0, full.find('_'));
        const std::string text = frame::locale::Loc::tr(
            "game_end_message", {{"name", name}, {"delay", Countdown::SECONDS}});
        model.chatMessage =
            std::make_shared<frame::vos::ChatMessageVO>(frame::vos::ChatMessageVO::SYSTEM, text);
    }
}

void OpponentEndGameCommand::onTick() {
    frame::models::GameModel& model = *gameModel;
    // Keeps the count from falling below 0, and stops the timer if the count was set to 0 or less
    // elsewhere.
    if (model.countdown.get() > 0) {
        model.countdown = model.countdown.get() - 1;
    } else {
        Countdown::stop(timer_.lock());
    }
}

void OpponentEndGameCommand::onExpiry() {
    // The stopped timer stays in the model, so a later "notifyEndGame" starts
    // no second countdown.
    Countdown::stop(timer_.lock());
}

}  // namespace online::countdown
