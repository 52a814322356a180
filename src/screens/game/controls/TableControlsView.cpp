/*
 * Turns model changes, button presses and timers into what the game frame shows, and sends the
 * player's choices out as events. inject must run before initialize, which builds the GPU frame,
 * binds the model and starts the chat and shuffle timers. After that, presses come back through
 * viewCtrlClick as keys, while checkControlEnabled decides from the model and the clock which
 * buttons are on. winType_ holds the side the end-game countdown runs for; endGame,
 * onOpponentGiveUp, onCountdown and onGameCancelled share it. Removal from the stage may wait for
 * a running joker move, then finishTeardown drops the view and the model pointer, and the null
 * checks on these two turn late callbacks into no-ops.
 */
#include "screens/game/controls/TableControlsView.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "frame/core/events/GameEvent.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/core/utils/RandomSource.h"
#include "frame/display/GpuSpace.h"
#include "frame/models/GameModel.h"
#include "online/relay/Panels.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"
#include "platform/mvc/Injector.h"
#include "platform/runtime/Timer.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/tween/TweenEngine.h"
#include "screens/game/chat/PrivateChatView.h"
#include "screens/game/controls/GpuTableControlsView.h"
#include "screens/game/controls/TutorialGameFlow.h"
#include "screens/game/host/GameTable.h"
#include "screens/game/tutorial/GpuTutorGame.h"
#include "services/stats/StatsVars.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/GlowImage.h"
#include "ui/gpu/UiContext.h"
#include "ui/panels/AlertPanel.h"

namespace screens::game::controls {

using frame::core::events::GameEvent;
using frame::core::events::WorldEvent;
using ui::gpu::UiContext;

namespace {

// The Joker button's glow when the engine finds no move.
const platform::gpu::TextFilter JOKER_GLOW = platform::gpu::TextFilter::glow(0xFFFF00, 0.8f, 5, 5);

// The first "_" ends the shown part of a user name.
std::string beforeUnderscore(const std::string& name) {
    // Without an underscore find gives npos and substr keeps the whole name: "anna_92" becomes
    // "anna", "anna" stays, and "_anna" becomes empty.
    return name.substr(0, name.find('_'));
}

}  // namespace

// The End button's waiting time counts from construction, not from initialize. The check timer
// also starts here, before a view or model exists, so its first ticks may do nothing in
// checkControlEnabled.
TableControlsView::TableControlsView(platform::gpu::Container& gpuView,
                                     const host::GameScreenServices& services, bool isBonus)
    : gpuView_(gpuView), services_(services), isBonus_(isBonus), startTimestamp_(now()) {
    checkInterval_ =
        std::make_unique<platform::runtime::Timer>(services_.timers, CHECK_INTERVAL_MS);
    // Polling is needed because the End and Joker conditions depend on elapsed time, which no
    // model binding reports.
    checkInterval_->onTimer([this] { checkControlEnabled(); });
    checkInterval_->start();
    tutorial_ = std::make_unique<TutorialGameFlow>(*this);
}

TableControlsView::~TableControlsView() {
    if (checkInterval_) {
        // The timer's callback holds a raw this, so it must not fire once the object is gone.
        checkInterval_->stop();
    }
}

std::int64_t TableControlsView::now() const {
    return UiContext::nowMs();
}

// The base class goes first because dispatcher is tested right after it. Throwing here lets
// initialize use the model and the dispatcher without null checks.
void TableControlsView::inject(const platform::mvc::Injector& injector) {
    ViewBase::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
    if (gameModel_ == nullptr || dispatcher == nullptr) {
        throw std::logic_error("TableControlsView needs the game model and the core dispatcher");
    }
}

// Picks the point that random marks between the two limits, in seconds: 10, 30 and 0.25 give 10 +
// 0.25 * 20 = 15. NaN limits, a maximum below the minimum and a result of 0 or less give none,
// which ends the shuffle chain in scheduleShuffle.
std::optional<double> TableControlsView::shuffleDelay(double minDelay, double maxDelay,
                                                      double random) {
    if (std::isnan(minDelay) || std::isnan(maxDelay) || maxDelay < minDelay) {
        return std::nullopt;
    }
    const double delay = minDelay + random * (maxDelay - minDelay);
    // Written as a negated comparison so that a NaN delay, for instance from a NaN random, is
    // refused too.
    if (!(delay > 0)) {
        return std::nullopt;
    }
    return delay;
}

// Anything shorter than one whole millisecond counts as no period, since the cast would make it 0:
// 2.5 gives 2500, while 0.0005 gives none.
std::optional<std::int64_t> TableControlsView::botChatPeriodMs(double periodSeconds) {
    if (std::isnan(periodSeconds) || periodSeconds * 1000 < 1) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(periodSeconds * 1000);
}

// The fraction is cut off, not rounded, and the result is not capped: 150 of 200 gives 75, 2 of 3
// gives 66, and 300 of 200 gives 150. A full value that is 0, negative or NaN gives 0, which
// avoids the division.
int TableControlsView::bonusPercent(double coins, double full) {
    if (!(full > 0) || std::isnan(coins)) {
        return 0;
    }
    return static_cast<int>(coins / full * 100);
}

// The event lives on the stack for the length of the call, so listeners must not keep a reference
// to it. Without a dispatcher the request is dropped silently.
void TableControlsView::dispatch(const char* type) {
    if (dispatcher != nullptr) {
        WorldEvent event(type);
        dispatcher->dispatchEvent(event);
    }
}

// Needs inject to have run and the object to be owned by a shared_ptr, or weak_from_this gives an
// empty pointer and button presses go nowhere. The view is built before the bindings and
// listeners, as their handlers draw into it.
void TableControlsView::initialize() {
    frame::models::GameModel& model = *gameModel_;
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    host::TableFactory& tables = services_.tables;
    view_ = ui::gpu::GpuAbstractView::make<GpuTableControlsView>(
        [weak](const std::string& key) {
            // The view keeps this callback and this object keeps the view, so a strong pointer
            // here would form a cycle that never frees either.
            if (auto self = std::static_pointer_cast<TableControlsView>(weak.lock())) {
                self->viewCtrlClick(key);
            }
        },
        isBonus_, model, [&tables] { return tables.dragLayer(); });
    gpuView_.addChild(view_);
    // Starting the spacing now keeps the joker off for the first 2000 ms of the game as well.
    jokerTimestamp_ = now();
    if (tutorial_->wanted()) {
        tutorial_->createOverlay();
    }
    setBinding<bool>(model.gameCancelled, [this](const bool& value) { onGameCancelled(value); });
    setBinding<bool>(model.undoEnabled, [this](const bool&) { checkControlEnabled(); });
    setBinding<bool>(model.magicJokerActive, [this](const bool&) { checkControlEnabled(); });
    setBinding<bool>(model.gameControlsEnabled, [this](const bool&) { checkControlEnabled(); });
    setBinding<std::shared_ptr<platform::runtime::Timer>>(
        model.countdownTimer,
        [this](const std::shared_ptr<platform::runtime::Timer>&) { checkControlEnabled(); });
    // Dispatcher listeners are collected in listeners_, which finishTeardown clears; they capture
    // a raw this and must not outlast it.
    listeners_.add(dispatcher->listen(GameEvent::JOKER_HINT,
                                      [this](platform::mvc::Event&) { onJokerHint(); }));
    for (const char* type : {WorldEvent::OPPONENT_END_GAME, WorldEvent::OPPONENT_GIVE_UP}) {
        listeners_.add(
            dispatcher->listen(type, [this](platform::mvc::Event&) { onOpponentGiveUp(); }));
    }
    setBinding<std::int32_t>(model.playerScore,
                             [this](const std::int32_t& score) { onPlayerScore(score); });
    setBinding<std::int32_t>(model.countdown,
                             [this](const std::int32_t& value) { onCountdown(value); });
    setBinding<std::int64_t>(model.currentServerTime,
                             [this](const std::int64_t& time) { onServerTime(time); });
    // Both start switched off; the next checkControlEnabled turns them on once their time
    // conditions hold, for End more than 6000 ms after construction.
    if (auto* end = view_->endButton()) {
        end->setEnable(false);
    }
    if (auto* joker = view_->jokerButton()) {
        joker->setEnable(false);
    }

    ui::controls::AvatarUser player;
    if (const auto& record = model.player.get()) {
        player.userId = record->userId.get();
        player.username = beforeUnderscore(record->username.get());
        player.photo = record->photo.get();
        player.flag = record->flag();
        player.medalId = model.getMedalBySaloons(record->saloons.get());
    }
    std::optional<ui::controls::AvatarUser> opponent;
    // A bonus game has no opponent: the optional stays empty for setAvatars, and the opponent's
    // score is not bound further down.
    if (!isBonus_) {
        opponent.emplace();
        // A bot of a head-to-head game keeps the id of the last human
        // opponent, which would name that player's cached picture: it goes
        // without an id and draws its own.
        if (!(model.pvp.get() && model.isVirtual.get())) {
            opponent->uid = std::to_string(model.opponentId.get());
        }
        opponent->username = beforeUnderscore(model.opponentName.get());
        opponent->photo = model.opponentPhoto.get();
        opponent->flag = model.opponentFlag.get();
        opponent->medalId = model.getMedalBySaloons(model.opponentSaloons.get());
    }
    view_->setAvatars(player, opponent);
    if (!isBonus_) {
        setBinding<std::int32_t>(model.opponentScore,
                                 [this](const std::int32_t& score) { onOpponentScore(score); });
    }
    // The bot speaks in tournament games alone, and an unusable period leaves botChat_ null, so no
    // timer runs.
    if (model.tournament.get()) {
        if (auto period = botChatPeriodMs(model.botChatPeriod.get())) {
            botChat_ = std::make_unique<platform::runtime::Timer>(services_.timers, *period);
            botChat_->onTimer([this] { botChatTick(); });
            botChat_->start();
        }
    }
    tutorial_->scheduleStart();
    scheduleShuffle();
}

// Needs initialize first, since without a view it returns without a chat. Games that are neither
// head-to-head nor tournament get none. The second argument is true for a tournament game; if both
// flags are set, head-to-head wins.
void TableControlsView::initChat() {
    if (!view_ || !gameModel_) {
        return;
    }
    const bool pvp = gameModel_->pvp.get();
    if (!pvp && !gameModel_->tournament.get()) {
        return;
    }
    chat_ = std::make_shared<chat::PrivateChatView>(*view_, !pvp);
    addChild(chat_);
}

// Passing null just lets go of the table. The tutorial overlay receives the table here only if it
// already exists.
void TableControlsView::setPlayerTable(std::shared_ptr<host::GameTable> table) {
    playerTable_ = std::move(table);
    if (!playerTable_) {
        return;
    }
    addChild(playerTable_->controller());
    if (view_ && view_->tutor() != nullptr) {
        view_->tutor()->setPlayerTable(playerTable_);
    }
}

void TableControlsView::setOpponentTable(std::shared_ptr<host::GameTable> table) {
    opponentTable_ = std::move(table);
    if (!opponentTable_) {
        return;
    }
    addChild(opponentTable_->controller());
    if (view_ && view_->tutor() != nullptr) {
        view_->tutor()->setOpponentTable(opponentTable_);
    }
}

// Runs on the one-second timer, on several model changes and right after a joker press, so it must
// stay cheap and repeatable. It derives the button states afresh each time; a state set elsewhere
// lasts only until the next run unless the conditions here agree with it.
void TableControlsView::checkControlEnabled() {
    if (!view_ || !gameModel_) {
        return;
    }
    const frame::models::GameModel& model = *gameModel_;
    const std::int64_t time = now();
    if (auto* end = view_->endButton()) {
        // The comparison is strict: at exactly 6000 ms End is still off, whereas the joker returns
        // at exactly 2000 ms.
        end->setEnable(showEndGameButton_ && time - startTimestamp_ > END_BUTTON_DELAY_MS);
    }
    if (auto* undo = view_->undoButton()) {
        // A history with a single entry is not enough for Undo; at least two are needed.
        undo->setEnable(model.undoEnabled.get() && model.undo.size() > 1 &&
                        model.gameControlsEnabled.get());
    }
    if (auto* joker = view_->jokerButton()) {
        // Once the player has ended the game the joker does not come back either.
        joker->setEnable(showEndGameButton_ && model.gameControlsEnabled.get() &&
                         time - jokerTimestamp_ >= JOKER_SPACING_MS);
    }
    // Once the end-game countdown has a timer, the waiting shuffle is cancelled. That also breaks
    // the chain, because shuffle is what schedules the next one.
    if (model.countdownTimer.get()) {
        shuffleCall_.reset();
        shufflePending_ = false;
    }
}

// While the game controls are disabled all keys are ignored, even if a button still looks enabled.
// Unknown keys do nothing.
void TableControlsView::viewCtrlClick(const std::string& key) {
    if (!gameModel_ || !gameModel_->gameControlsEnabled.get()) {
        return;
    }
    if (key == CLICK_JOKER) {
        // The spacing is tested again here because the button state is refreshed only at
        // intervals: a second press 1500 ms after the first is dropped.
        if (gameModel_->magicJokerInProgress.get() || now() - jokerTimestamp_ < JOKER_SPACING_MS) {
            return;
        }
        jokerTimestamp_ = now();
        useJoker();
        // Switches the button off at once instead of at the next timer tick.
        checkControlEnabled();
    } else if (key == CLICK_UNDO) {
        dispatch(WorldEvent::UNDO);
    } else if (key == CLICK_EXIT) {
        if (tutorial_->endsWithoutAlert()) {
            endGame();
        } else {
            showEndGameAlert();
        }
    }
}

// Shared by the Joker button and the refusing answer of the end-game alert. The model is used
// without a check, so callers must make sure it is still set. The flag is cleared before the
// event, so listeners already see it as false.
void TableControlsView::useJoker() {
    gameModel_->noMoreMoves = false;
    dispatch(WorldEvent::USE_MAGIC_JOKER);
}

// The panel can outlast this screen, so both answers lock a weak pointer first. Confirming ends
// the game; refusing plays a joker instead. After teardown the object may still exist without its
// model, which endGame checks itself and the second answer checks before useJoker.
void TableControlsView::showEndGameAlert() {
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    auto panel = std::make_shared<ui::panels::AlertPanel>(
        ui::gpu::TextContent::ofKey("end_game_title"), ui::gpu::TextContent::ofKey("end_game_body"),
        "end_game_confirm",
        [weak] {
            if (auto self = std::static_pointer_cast<TableControlsView>(weak.lock())) {
                self->endGame();
            }
        },
        [weak] {
            if (auto self = std::static_pointer_cast<TableControlsView>(weak.lock())) {
                if (self->gameModel_ != nullptr) {
                    self->useJoker();
                }
            }
        },
        "alert_endGame", "end_game_refuse");
    auto request = frame::core::events::UIEvent::withPanels(frame::core::events::UIEvent::ADD_PANEL,
                                                            {std::move(panel)});
    dispatcher->dispatchEvent(request);
}

void TableControlsView::endGame() {
    if (!gameModel_) {
        return;
    }
    // Only the first end of a game picks the side and opens the box. If the opponent gave up
    // earlier, winType_ is already set and the box stays as it is, but the player's own give-up is
    // still sent below.
    if (!winType_) {
        winType_ = TYPE_PLAYER;
        // A tutorial game ends without the countdown box and keeps its last cards visible.
        if (!gameModel_->tutorialGameInProgress.get()) {
            if (view_) {
                view_->showTimer(TYPE_PLAYER, COUNTDOWN_SECONDS);
            }
            if (playerTable_) {
                playerTable_->hideLastCards();
            }
        }
        tutorial_->hideOverlay();
    }
    dispatch(WorldEvent::PLAYER_GIVE_UP);
    if (view_) {
        for (auto* button : {view_->jokerButton(), view_->endButton()}) {
            if (button != nullptr) {
                button->setEnable(false);
                button->setTouchable(false);
            }
        }
    }
    // Without this the next checkControlEnabled would enable End and Joker again.
    showEndGameButton_ = false;
}

// Ignored while a countdown is running or when the player has ended first, so the box does not
// restart or change sides. An empty winType_ compares as unequal and passes.
void TableControlsView::onOpponentGiveUp() {
    if (!gameModel_ || gameModel_->countdown.get() != 0 || winType_ == std::string(TYPE_PLAYER)) {
        return;
    }
    winType_ = TYPE_OPPONENT;
    if (view_) {
        view_->showTimer(TYPE_OPPONENT, COUNTDOWN_SECONDS);
    }
}

// The box follows the side with the higher score: with PLAYER stored, 300 points against 450
// switch it to OPPONENT. A tie keeps the current side. The choice is stored, so the next tick
// starts from it. Before either side has ended, winType_ is empty and ticks are ignored.
void TableControlsView::onCountdown(std::int32_t countdown) {
    if (!winType_ || !view_ || !gameModel_) {
        return;
    }
    const std::int32_t player = gameModel_->playerScore.get();
    const std::int32_t opponent = gameModel_->opponentScore.get();
    if (*winType_ == TYPE_PLAYER && opponent > player) {
        winType_ = TYPE_OPPONENT;
    } else if (*winType_ == TYPE_OPPONENT && player > opponent) {
        winType_ = TYPE_PLAYER;
    }
    view_->showTimer(*winType_, countdown);
}

// In a bonus game the score is also turned into coins. With a rate of 0.5, a score of 300, a base
// sum of 400.9 and a reward of 20, coins are 150 and full is 400 * 0.5 = 200, so the bar shows 75
// percent and 170 coins. The reward counts in the coins shown but not in the percent.
void TableControlsView::onPlayerScore(std::int32_t score) {
    tutorial_->resetEndGame();
    if (!view_ || !gameModel_) {
        return;
    }
    view_->showScore(TYPE_PLAYER, score);
    if (!isBonus_) {
        return;
    }
    const auto& saloon = gameModel_->currentSaloon.get();
    // A missing saloon or a NaN rate counts as 0, which makes full 0 and the percent 0 instead of
    // passing NaN into the integer conversions.
    const double rate = saloon ? saloon->bonusPointsToCoins.get() : 0;
    const double coins = static_cast<double>(score) * (std::isnan(rate) ? 0 : rate);
    double base = 0;
    if (const auto& points = gameModel_->basePoints.get()) {
        if (auto sum = points->find("sum"); sum != points->end()) {
            base = std::trunc(sum->second);
        }
    }
    const double full = std::trunc(base * (std::isnan(rate) ? 0 : rate));
    const int reward = saloon ? saloon->bonusGameCoinsReward.get() : 0;
    view_->showBonusScore(static_cast<int>(std::lround(coins + reward)), bonusPercent(coins, full),
                          false);
}

void TableControlsView::onOpponentScore(std::int32_t score) {
    if (view_ && !isBonus_) {
        view_->showScore(TYPE_OPPONENT, score);
    }
}

// Serves as the game's tick; the time value itself is not used. The tutorial gets its tick even
// while a card is dragged, but the idle countdown pauses then, so no hint appears in the middle of
// a move.
void TableControlsView::onServerTime(std::int64_t) {
    tutorial_->onServerTick();
    if (!gameModel_) {
        return;
    }
    if (services_.tables.isDragging()) {
        return;
    }
    gameModel_->hintCountdown = gameModel_->hintCountdown.get() - 1;
    if (gameModel_->hintCountdown.get() == 0) {
        // Reloaded before the event goes out, so listeners find a fresh countdown and the hint
        // repeats after another full idle period.
        gameModel_->hintCountdown = frame::models::GameModel::HINT_TIME;
        if (dispatcher != nullptr) {
            GameEvent hint(GameEvent::HINT);
            dispatcher->dispatchEvent(hint);
        }
    }
}

// Marks the player as stuck even when nothing can be animated. The button grows for 0.5 s, waits 1
// s and shrinks for 0.5 s, and the glow fades in and out to the same timing.
void TableControlsView::onJokerHint() {
    services::stats::StatsVars::instance().is_user_stuck = true;
    auto* joker = view_ ? view_->jokerButton() : nullptr;
    auto* tweens = UiContext::services().tweens;
    if (joker == nullptr || tweens == nullptr) {
        return;
    }
    if (auto art = UiContext::texture("GameJokerButton0000")) {
        // A glow left from an earlier hint is taken away first, so two never lie on top of each
        // other.
        if (glow_) {
            glow_->removeFromParent();
        }
        auto glow = ui::gpu::GlowImage::create(*art, JOKER_GLOW);
        glow->setAlpha(0);
        // The glow lies over the button and would otherwise catch its presses.
        glow->setTouchable(false);
        glow->setPosition(joker->x(), joker->y());
        view_->addChild(glow);
        glow_ = glow;
        tweens->to(*glow, 0.5, {{"alpha", 0.3}}, {.onComplete = [glow] {
            UiContext::services().tweens->to(*glow, 0.5, {{"alpha", 0}}, {.delay = 1});
        }});
    }
    const float width = joker->width();
    const float height = joker->height();
    const float homeX = joker->x();
    const float homeY = joker->y();
    std::weak_ptr<platform::gpu::Node> button = joker->weak_from_this();
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    // Moving x and y along with the scale keeps the centre in place: a button 100 wide shifts by
    // 50 * (1 - 1.3) = -15 and spans -15 to 115, still centred on 50.
    tweens->to(
        *joker, 0.5,
        {{"scale", 1.3},
         {"x", homeX + width / 2 * (1 - 1.3)},
         {"y", homeY + height / 2 * (1 - 1.3)}},
        {.ease = platform::tween::Ease::QuadOut, .onComplete = [button, weak, homeX, homeY] {
             // The tween may finish after the frame is gone, so the button and the controller are
             // both held weakly and checked before use.
             auto node = button.lock();
             if (!node) {
                 return;
             }
             UiContext::services().tweens->to(
                 *node, 0.5, {{"scale", 1}, {"x", homeX}, {"y", homeY}},
                 {.ease = platform::tween::Ease::QuadInOut, .delay = 1, .onComplete = [weak] {
                      auto self = std::static_pointer_cast<TableControlsView>(weak.lock());
                      if (self && self->glow_) {
                          self->glow_->removeFromParent();
                          self->glow_.reset();
                      }
                  }});
         }});
}

void TableControlsView::onGameCancelled(bool cancelled) {
    if (!cancelled || dispatcher == nullptr) {
        return;
    }
    online::relay::Panels::remove(
        dispatcher,
        {"AlertPanel", "ExitRequestPanel", "Leaderboard", "ChallengeTypePanel",
         "WaitingForChallengePanel", "SaloonsPanel", "PvPResultPanel", "PvPLosePanel", "Game"},
        online::relay::Panels::addEvent({{"panel", "SaloonsPanel"}}));
    dispatch(WorldEvent::DESTROY_GAME_DATA);
    if (gameModel_ != nullptr) {
        // Writing false runs this handler again through its binding; the check at the top ends
        // that second pass.
        gameModel_->gameCancelled = false;
    }
    // With no side stored, later countdown ticks return early in onCountdown and cannot bring the
    // hidden box back.
    winType_.reset();
    if (view_) {
        view_->showTimer("", 0);
    }
    if (playerTable_) {
        playerTable_->hideLastCards();
    }
}

// Plans one shuffle; shuffle calls back here, which makes the chain. Assigning shuffleCall_ keeps
// the call cancellable, and shufflePending_ mirrors whether one is waiting.
void TableControlsView::scheduleShuffle() {
    if (!gameModel_) {
        return;
    }
    auto delay = shuffleDelay(gameModel_->minDeckAnimationDelay.get(),
                              gameModel_->maxDeckAnimationDelay.get(), services_.random.next());
    if (!delay) {
        shufflePending_ = false;
        return;
    }
    shufflePending_ = true;
    shuffleCall_ =
        services_.timers.callLater(static_cast<std::int64_t>(*delay * 1000), [this] { shuffle(); });
}

void TableControlsView::shuffle() {
    shufflePending_ = false;
    if (!view_ || !gameModel_) {
        return;
    }
    const double chance = gameModel_->deckAnimationChance.get();
    if (services_.random.next() < chance) {
        // The indicator stays for a random time of up to 20 seconds: a draw of 0.5 gives 4 * 0.5 *
        // 5 = 10.
        view_->showShuffle(4 * services_.random.next() * 5);
    }
    // The next one is planned whether or not the chance let this one show.
    scheduleShuffle();
}

void TableControlsView::botChatTick() {
    if (!gameModel_) {
        return;
    }
    auto* space = frame::display::GpuSpace::space();
    // No lines are made up while the GPU space is not rendering; having no space at all does not
    // block them.
    if (space != nullptr && !space->isRendering()) {
        return;
    }
    const auto& lines = gameModel_->chatMessages.get();
    // A draw above the chance stays silent: with 0.3, a draw of 0.4 says nothing and 0.2 speaks.
    if (lines.empty() || services_.random.next() > gameModel_->botChatChance.get()) {
        return;
    }
    const auto index =
        static_cast<std::size_t>(services_.random.next() * static_cast<double>(lines.size()));
    // With 5 lines a draw of 0.5 gives index 2. The upper limit keeps a draw of exactly 1 inside
    // the list. The entries are translation keys, not finished text.
    const std::string& key = lines[std::min(index, lines.size() - 1)];
    gameModel_->chatMessage = std::make_shared<frame::vos::ChatMessageVO>(
        frame::vos::ChatMessageVO::OPPONENT, UiContext::translate(key));
}

// A joker move in progress delays the teardown, with view and model kept meanwhile. The method
// calls itself every 100 ms, at most 50 times, so it waits about 5 seconds before going on
// regardless. The base class hears of the removal only at the end of finishTeardown.
void TableControlsView::onRemovedFromStage() {
    services_.gpuRoot.setTouchable(true);
    if (gameModel_ && gameModel_->magicJokerInProgress.get() &&
        teardownRetries_ < TEARDOWN_RETRIES) {
        ++teardownRetries_;
        teardownRetry_ =
            services_.timers.callLater(TEARDOWN_RETRY_MS, [this] { onRemovedFromStage(); });
        return;
    }
    finishTeardown();
}

// The tutorial stops while the view still exists, and the model pointer is cleared near the end.
// After this the gameModel accessor must not be used, as it dereferences that pointer.
void TableControlsView::finishTeardown() {
    teardownRetry_.reset();
    tutorial_->stop();
    if (view_) {
        view_->destroy();
        view_.reset();
    }
    if (checkInterval_) {
        checkInterval_->stop();
    }
    shuffleCall_.reset();
    shufflePending_ = false;
    if (botChat_) {
        botChat_->stop();
        botChat_.reset();
    }
    listeners_.clear();
    if (glow_) {
        glow_->removeFromParent();
        glow_.reset();
    }
    chat_.reset();
    playerTable_.reset();
    opponentTable_.reset();
    gameModel_ = nullptr;
    ViewBase::onRemovedFromStage();
}

}  // namespace screens::game::controls
