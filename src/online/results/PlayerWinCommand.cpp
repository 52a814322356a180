/*
 * Turns a won game into one onward event. execute sets the victory state and tracks the end, then
 * gives Panels::remove either WIN or, in a tournament, EVALUATE_TOURNAMENT. When the bot ended a
 * tournament game, a notice may come first, and a timer then calls the static evaluateTournament.
 * The victoryReported flag lives in the model, not in the command, so a repeated win event stops
 * early whichever command object receives it.
 */
#include "online/results/PlayerWinCommand.h"

#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/relay/Panels.h"
#include "platform/debug/Log.h"
#include "platform/runtime/TimerQueue.h"
#include "services/stats/StatsVars.h"

namespace online::results {

using frame::core::events::WorldEvent;
using online::relay::Panels;

void PlayerWinCommand::inject(const platform::mvc::Injector& injector) {
    AbstractWorldEngineCommand::inject(injector);
    delayedCalls = injector.get<engine::support::DelayedCalls>();
    stats = injector.get<engine::support::EngineStats>();
    screen = injector.get<engine::support::GameScreenPort>();
    timers = injector.get<platform::runtime::TimerQueue>();
}

void PlayerWinCommand::execute(platform::mvc::Event&) {
    if (gameModel == nullptr) {
        return;
    }
    frame::models::GameModel& model = *gameModel;
    // Runs before the repeat check, so a second win event still sets countdown to -1 while
    // countdownTimer is set.
    if (model.countdownTimer.get()) {
        model.countdown = -1;
    }
    if (model.victoryReported.get()) {
        return;
    }
    services::stats::StatsVars& vars = services::stats::StatsVars::instance();
    vars.user_won = true;
    // Set before the dispatch below, so a win event raised by one of its listeners is turned away
    // by the check above.
    model.victoryReported = true;
    model.victory = true;
    model.isPlaying = false;
    dispatch(WorldEvent(WorldEvent::TRACK_GAME_END, nlohmann::json{{"victory", true}}));
    if (delayedCalls != nullptr) {
        delayedCalls->killAllDelayedCalls();
    }
    if (model.tutorialGameInProgress.get() && stats != nullptr) {
        stats->recordFunnel("solitaire_submit");
    }
    if (!model.tournament.get()) {
        Panels::remove(dispatcher, {"AlertPanel", "ExitRequestPanel", "Game", "BonusGame"},
                       std::make_shared<WorldEvent>(WorldEvent::WIN));
        return;
    }
    // A bot that gave up while behind or level has, as the player sees it,
    // left the table: the notice stays a while over the open game.
    const bool botLeft = vars.bot_click_endgame && !vars.bot_click_endgame_ahead;
    // Without a screen port the game counts as closed, and the evaluation follows at once with no
    // notice.
    const bool gameOpen = screen != nullptr && screen->isGameOpen();
    if (!botLeft || !gameOpen) {
        evaluateTournament(dispatcher);
        return;
    }
    Panels::add(dispatcher, {{"panel", "OpponentLeftPanel"},
                             {"title", {{"key", "opponent_left_title"}}},
                             {"message", {{"key", "opponent_left_body"}}},
                             {"design", "opponentLeft"}});
    if (timers == nullptr) {
        platform::debug::Log::error("results", "no runtime timers for the opponent-left notice");
        evaluateTournament(dispatcher);
        return;
    }
    // A runtime timer: the game's delayed calls were dropped above, and the
    // teardown that follows drops them again.
    platform::mvc::EventDispatcher* core = dispatcher;
    // The lambda captures the dispatcher and not this, so the command need not outlive the wait,
    // but the dispatcher must.
    timers->callLater(OPPONENT_LEFT_MS, [core] { evaluateTournament(core); }).release();
}

// OpponentLeftPanel is listed even when no notice was shown, so the direct and the delayed path
// share one list.
void PlayerWinCommand::evaluateTournament(platform::mvc::EventDispatcher* core) {
    Panels::remove(core,
                   {"AlertPanel", "ExitRequestPanel", "Game", "BonusGame", "OpponentLeftPanel"},
                   std::make_shared<WorldEvent>(WorldEvent::EVALUATE_TOURNAMENT));
}

}  // namespace online::results
