/*
 * Decides what happens when the bot gives up, from the scores and from any countdown already in
 * the model. A new countdown ticks in the model and ends in onExpiry, which either names the
 * winner or offers the joker request. Accepting that offer starts a longer countdown through the
 * same handlers, so the same expiry decides again.
 */
#include "online/countdown/OpponentGiveUpCommand.h"

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/locale/Loc.h"
#include "frame/models/GameModel.h"
#include "frame/sound/Sounds.h"
#include "online/countdown/Countdown.h"
#include "online/data/DataPorts.h"
#include "platform/debug/Log.h"
#include "platform/runtime/TimerQueue.h"
#include "services/stats/StatsVars.h"

namespace online::countdown {

using frame::core::events::WorldEvent;

void OpponentGiveUpCommand::inject(const platform::mvc::Injector& injector) {
    AbstractWorldEngineCommand::inject(injector);
    timers_ = injector.get<platform::runtime::TimerQueue>();
}

void OpponentGiveUpCommand::execute(platform::mvc::Event&) {
    if (gameModel == nullptr) {
        return;
    }
    frame::models::GameModel& model = *gameModel;
    auto& vars = services::stats::StatsVars::instance();
    // Recorded before the countdown check, so a repeated give-up counts here too.
    vars.bot_click_endgame = true;
    if (model.opponentScore.get() > model.playerScore.get()) {
        vars.bot_click_endgame_ahead = true;
    }
    if (model.countdownTimer.get()) {
        // An opponent countdown decides now (a human one only ends); the
        // player's own countdown goes on.
        if (model.opponentCountdown.get()) {
            Countdown::expireNow(model);
        }
        return;
    }
    // A tie is not a win: 90 to 80 ends the game at once, while 80 to 80 starts the countdown.
    if (model.playerScore.get() > model.opponentScore.get()) {
        Countdown::playerWins(model, dispatcher);
        return;
    }
    data::playSound(dispatcher, frame::sound::Sounds::REST);
    startBotCountdown(Countdown::SECONDS);
    // The chat line appears just for a virtual opponent that may chat; the countdown itself runs
    // either way.
    if (model.isVirtual.get() && model.botChatChance.get() > 0) {
        const std::string text = frame::locale::Loc::tr(
            "game_end_message",
            {{"name", model.opponentName.get()}, {"delay", Countdown::SECONDS}});
        model.chatMessage =
            std::make_shared<frame::vos::ChatMessageVO>(frame::vos::ChatMessageVO::SYSTEM, text);
    }
}

void OpponentGiveUpCommand::startBotCountdown(std::int32_t seconds) {
    if (timers_ == nullptr) {
        platform::debug::Log::error("countdown", "no runtime timers for the bot countdown");
        return;
    }
    // The timer's handlers own the command through self, so it lives on after execute returns,
    // until they are dropped.
    auto self = std::static_pointer_cast<OpponentGiveUpCommand>(shared_from_this());
    timer_ = Countdown::start(
        *gameModel, *timers_, seconds, true, [self] { self->onTick(); },
        [self] { self->onExpiry(); });
}

void OpponentGiveUpCommand::onTick() {
    frame::models::GameModel& model = *gameModel;
    // With 60 seconds the sixtieth tick brings the count to 0, which is still left to the expiry.
    model.countdown = model.countdown.get() - 1;
    // Below 0 only after the player's win: that result stands, nothing is decided here.
    if (model.countdown.get() < 0) {
        Countdown::finish(model, timer_);
    }
}

void OpponentGiveUpCommand::onExpiry() {
    frame::models::GameModel& model = *gameModel;
    // Takes the timer off the model before anything is decided; the joker offer below counts as
    // open only while the model has no countdown.
    Countdown::finish(model, timer_);
    // The player must be strictly ahead here, so a tie leads to the joker offer or to the
    // opponent's win.
    if (model.playerScore.get() > model.opponentScore.get()) {
        Countdown::playerWins(model, dispatcher);
        return;
    }
    const auto params = model.launchParams.get();
    const bool disabled = params && params->disableJokerRequest;
    // Needs a tournament, a request not yet used and launch parameters that do not disable it;
    // absent parameters leave it allowed.
    if (!disabled && !model.jokerRequestUsed.get() && model.tournament.get()) {
        offerJokerRequest();
        return;
    }
    Countdown::opponentWins(model, dispatcher);
}

void OpponentGiveUpCommand::offerJokerRequest() {
    frame::models::GameModel& model = *gameModel;
    // Set when the offer is made, not when it is accepted, so the expiry of the 120 extra seconds
    // finds it used and decides the game.
    model.jokerRequestUsed = true;
    auto self = std::static_pointer_cast<OpponentGiveUpCommand>(shared_from_this());
    // The panel answers once; an answer that comes after the game has been
    // reset (jokerRequestUsed cleared) or after another answer is dropped.
    auto answered = std::make_shared<bool>(false);
    auto stillOpen = [self, answered] {
        // A countdown started in the meantime closes the offer as well. The state is read before
        // the flag is set, so the first answer can still pass.
        const bool open = !*answered && self->gameModel->jokerRequestUsed.get() &&
                          !self->gameModel->countdownTimer.get();
        *answered = true;
        return open;
    };
    frame::core::events::PanelRequest request;
    request.descriptor = {{"panel", "JokerRequestPanel"}};
    request.buttonCallback = [self, stillOpen] {
        if (!stillOpen()) {
            return;
        }
        // The new countdown is in the model before the joker event is raised, so listeners find
        // the game running against the clock again.
        self->startBotCountdown(Countdown::JOKER_SECONDS);
        self->gameModel->noMoreMoves = false;
        self->dispatch(WorldEvent(WorldEvent::USE_MAGIC_JOKER, nlohmann::json{{"time", true}}));
    };
    // Closing the panel without accepting gives the opponent the win.
    request.closeCallback = [self, stillOpen] {
        if (!stillOpen()) {
            return;
        }
        Countdown::opponentWins(*self->gameModel, self->dispatcher);
    };
    data::addPanel(dispatcher, std::move(request));
}

}  // namespace online::countdown
