/*
 * Runs the result screen of a head-to-head game as a small state machine around a timed rematch
 * offer. The opponent's data is copied into a snapshot, from which the requests are built, and
 * setPanel() lays out the parts and starts a tick that polls timeToGo(). That method both reports
 * the seconds left and moves the panel to its closed state, so the click path calls it again
 * before each step. A click passes through replay(), rematch() and rematch2(), which check
 * tickets, then coins, then send the request. Statistics go out from a separate delayed task that
 * holds its own copies and does not need the panel.
 */
#include "screens/shop/results/PvPResultPanel.h"

#include <cmath>
#include <cstdio>

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/Sounds.h"
#include "frame/vos/PlayerVO.h"
#include "platform/tween/TweenEngine.h"
#include "services/stats/Stats.h"
#include "services/stats/StatsVars.h"
#include "ui/controls/GpuAvatarGame.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"
#include "ui/panels/AlertPanel.h"
#include "ui/popup/BaseView.h"

namespace screens::shop::results {

using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using platform::tween::Ease;
using services::stats::StatsVars;
using ui::gpu::FontAssets;
using ui::gpu::TextContent;
using ui::gpu::UiContext;

namespace {

// The fixed vertical layout of the popup, in its own units. The timer and status lines have no
// constant here because setPanel() places them from the bottom of the button.
constexpr float CARDS_Y = 70;
constexpr float REWARDS_Y = 330;
constexpr float BUTTON_Y = 490;
constexpr std::int32_t TICKETS_FOR_REMATCH = 1;

// Pads to two digits, so 7 gives "07". The remainder by 100 keeps a non-negative value within two
// digits: 125 gives "25".
std::string twoDigits(std::int64_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value % 100));
    return text;
}

}  // namespace

PvPResultPanel::PvPResultPanel(ResultShare& share, bool opponentLogout,
                               frame::models::GameModel* model)
    : PvPResultPanel(share, opponentLogout, model, "pvpResult", true) {}

// Both variants of the panel are set up here, and win picks the subtitle, the sound and the first
// transition. Passing a model freezes the opponent at once; otherwise setPanel() takes the
// snapshot when the panel is shown.
PvPResultPanel::PvPResultPanel(ResultShare& share, bool opponentLogout,
                               frame::models::GameModel* model, const std::string& assetName,
                               bool win)
    : AbstractResultPanel(assetName), share_(share), win_(win), opponentLogout_(opponentLogout) {
    titleKey = "head_to_head";
    subtitleKey = win ? "you_win" : "you_lose";
    pvp = true;
    sound = win ? frame::sound::Sounds::PVP_WIN : frame::sound::Sounds::PVP_LOSE;
    defaultTransitionType = win ? TRANSITION_CUSTOM : TRANSITION_FADE;
    if (model != nullptr) {
        takeSnapshot(*model);
        initDone_ = true;
        StatsVars::instance().opponent = !snapshot_.isVirtual;
        StatsVars::instance().user_won = win_;
    }
}

// Copies the values out of the model, so later changes there do not reach the rematch requests.
// The saloon is looked up by the id of the last game and can be null, in which case replay(),
// rematch() and cancelRematch() stop early.
void PvPResultPanel::takeSnapshot(frame::models::GameModel& model) {
    snapshot_.isVirtual = model.isVirtual.get();
    snapshot_.direct = model.direct.get();
    snapshot_.opponentId = model.opponentFbId.get();
    snapshot_.opponentPhoto = model.opponentPhoto.get();
    snapshot_.opponentName = model.opponentName.get();
    snapshot_.opponentFlag = model.opponentFlag.get();
    snapshot_.opponentSaloons = model.opponentSaloons.get();
    snapshot_.saloon = model.getSaloon(model.lastGameSaloonId.get());
}

// Puts the opponent back into the model. The saloon is left out, since rematch2() sets it as the
// current one when a rematch is really requested.
void PvPResultPanel::writeSnapshot(frame::models::GameModel& model) const {
    model.direct = snapshot_.direct;
    model.isVirtual = snapshot_.isVirtual;
    model.opponentFbId = snapshot_.opponentId;
    model.opponentPhoto = snapshot_.opponentPhoto;
    model.opponentName = snapshot_.opponentName;
    model.opponentFlag = snapshot_.opponentFlag;
    model.opponentSaloons = snapshot_.opponentSaloons;
}

// Builds the record from the snapshot and not from the live model. An empty opponent id is sent as
// "0" and an absent saloon as an empty id; victory is this player's own result.
nlohmann::json PvPResultPanel::rematchRecord(bool withVictory) const {
    nlohmann::json record = {
        {"salloons", snapshot_.opponentSaloons},
        {"virtual", snapshot_.isVirtual},
        {"id", snapshot_.opponentId.empty() ? std::string("0") : snapshot_.opponentId},
        {"name", snapshot_.opponentName},
        {"flag", snapshot_.opponentFlag},
        {"photo", snapshot_.opponentPhoto},
        {"saloonId", snapshot_.saloon ? snapshot_.saloon->id.get() : std::string()}};
    if (withVictory) {
        record["victory"] = win_;
    }
    return record;
}

// Fills the panel after the base class has set up the view. Without a model or player it returns
// before the texts, the button and the timer exist, which is why the other methods test those
// pointers.
void PvPResultPanel::setPanel() {
    // Reset here and filled again from coinsRow_ when the delayed statistics task runs.
    StatsVars::instance().coins_awarded = 0;
    AbstractResultPanel::setPanel();
    frame::models::GameModel* model = gameModel();
    if (model == nullptr || !model->player.get()) {
        return;
    }
    if (!win_) {
        for (const auto& friendUser : model->playingFriends.get()) {
            if (friendUser && friendUser->userId.get() == model->opponentFbId.get()) {
                friendUser->wins = friendUser->wins.get() + 1;
            }
        }
    }
    // A snapshot taken in the constructor wins over whatever the model holds by now: it is written
    // back, so the cards below show the opponent of the finished game.
    if (!initDone_) {
        takeSnapshot(*model);
        StatsVars::instance().opponent = !snapshot_.isVirtual;
        StatsVars::instance().user_won = win_;
    } else {
        writeSnapshot(*model);
    }
    // The placeholder goes into both the model and the snapshot, so the card and a later rematch
    // record name the same picture.
    if (model->opponentPhoto.get().empty()) {
        model->opponentPhoto = std::string(ui::controls::GpuAvatarGame::ANONYMOUS);
        snapshot_.opponentPhoto = model->opponentPhoto.get();
    }
    const auto& player = model->player.get();
    // The card's picture is cached by this id: a bot keeps the social id of
    // the last human opponent, so it takes a temporary id of its own.
    const std::string fbId = snapshot_.isVirtual ? std::string() : model->opponentFbId.get();
    // A human opponent without a social id takes this path too. The counter is raised before use,
    // so a counter at 4 yields "tmp5" and the next card gets another id.
    const std::string opponentUid =
        !fbId.empty() ? fbId : "tmp" + std::to_string(++ui::controls::GpuAvatarGame::counter);
    GpuResultPopupView& popup = view();
    platform::gpu::Container& cards = popup.addAvatarsBlock(
        {ResultUser{player->userId.get(), player->username.get(), player->photo.get() + PHOTO_SIZE,
                    model->playerScore.get(), win_},
         ResultUser{opponentUid, model->opponentName.get(), model->opponentPhoto.get() + PHOTO_SIZE,
                    model->opponentScore.get(), !win_}});
    cards.setY(CARDS_Y);
    mascot_ = createMascot(cards);

    const float body = ui::popup::BaseView::getSize(popup.asset()).width;
    titleTxt_ = FontAssets::createTextField(
        body, 60, 50, win_ ? 0xFDEE31 : 0xFFFFFF,
        win_ ? FontAssets::rewardFilters() : FontAssets::simpleLabelFilters());
    titleTxt_->setKey(subtitleKey);
    titleTxt_->setText(UiContext::translate(subtitleKey));
    titleTxt_->setPosition(0, 0);
    popup.addChild(titleTxt_);

    replayButton_ = createBtn("play_again");
    // Centres the button on the popup's unscaled width: a body of 700 and a button of 200 give x =
    // 250.
    replayButton_->setPosition((body - replayButton_->button().width()) / 2, BUTTON_Y);
    // The lines under the button follow its height. With a height of 80 this is 570, the timer
    // sits at 575 and the status at 610.
    const float below = BUTTON_Y + replayButton_->button().height();
    timerTxt_ =
        FontAssets::createTextField(body, 32, 26, 0xFFCC00, FontAssets::simpleLabelFilters());
    timerTxt_->setPosition(0, below + 5);
    popup.addChild(timerTxt_);
    statusTxt_ =
        FontAssets::createTextField(600, 40, 30, 0xFFFFFF, FontAssets::simpleLabelFilters());
    statusTxt_->setPosition((body - 600) / 2, below + 40);
    popup.addChild(statusTxt_);

    // The window starts counting here, once the button and texts exist. Run earlier, setStatus()
    // would drop its text and tick() would return without scheduling itself.
    startTimestamp_ = UiContext::nowMs();
    setStatus("rematch_in_progress");
    tick();
    scheduleStatistics();
    if (dispatcher != nullptr) {
        // The listener holds a weak reference, so the subscription does not keep the panel alive
        // and a late event finds nothing to call.
        std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
        refusal_ = dispatcher->listen(WorldEvent::REMATCH_CANCELLED, [weak](platform::mvc::Event&) {
            if (auto alive = std::static_pointer_cast<PvPResultPanel>(weak.lock())) {
                alive->onRematchCancelled();
            }
        });
    }
    redraw();
}

std::shared_ptr<platform::gpu::Image> PvPResultPanel::createMascot(
    platform::gpu::Container& parent) {
    return view().addMascot("MascotD30000", {-120, 70}, parent, 0.8f, 0.8f);
}

std::shared_ptr<ui::controls::GpuButton> PvPResultPanel::createBtn(const std::string& key) {
    return view().initButtons({ui::popup::ButtonItem(key, "-1")}, handler());
}

// The caller's position is ignored in favour of this panel's fixed row.
void PvPResultPanel::showRewards(const RewardSlots& rewards, platform::gpu::Point position,
                                 int spacing) {
    (void)position;
    // Slot 1 is mirrored into the shared cell that the statistics task reads. It must hold the
    // integer alternative, as std::get throws on a string; an empty slot leaves the earlier value
    // in place.
    if (rewards[1]) {
        *coinsRow_ = static_cast<std::int32_t>(std::get<std::int64_t>(rewards[1]->value));
    }
    AbstractResultPanel::showRewards(rewards, {0, REWARDS_Y}, spacing);
}

void PvPResultPanel::setStatus(const std::string& key) {
    if (!statusTxt_) {
        return;
    }
    statusTxt_->setKey(key);
    statusTxt_->setText(key.empty() ? std::string() : UiContext::translate(key));
}

// Returns the whole seconds left and, as a side effect, updates isActive_, the status line and the
// buttons. The causes are tested in a fixed order: the player's exit, the opponent's absence, a
// refusal, then expiry, so a refusal still shows as such after the time has run out.
std::int64_t PvPResultPanel::timeToGo() {
    const double passed = static_cast<double>(UiContext::nowMs() - startTimestamp_) / 1000.0;
    // Rounds to the nearest second and clamps at zero. After 14.4 s the remaining 0.6 counts as 1;
    // after 14.6 s the remaining 0.4 counts as 0, so the window closes about half a second before
    // the full 15.
    std::int64_t left =
        static_cast<std::int64_t>(std::floor(std::max(0.0, WINDOW_SECONDS - passed) + 0.5));
    // This branch and the next two clear isActive_ without sending a cancel, and close() then
    // sends none either.
    if (StatsVars::instance().user_click_exit) {
        left = 0;
        isActive_ = false;
        setStatus("");
    } else if (opponentLogout_) {
        left = 0;
        isActive_ = false;
        setStatus("opponent_left");
    } else if (rematchCancelled_) {
        left = 0;
        isActive_ = false;
        setStatus("rematch_refused_by_opponent");
    } else if (left == 0) {
        // The old flag is kept because this branch is reached again on later polls; the cancel
        // goes out just on the one that finds the window still active.
        const bool wasActive = isActive_;
        isActive_ = false;
        if (wasActive) {
            cancelRematch();
        }
        setStatus("rematch_expired");
    }
    // Reached for every cause of closing. The share button hook is called on each such poll, so an
    // override has to tolerate repeated calls.
    if (left == 0) {
        if (replayButton_) {
            replayButton_->setAlpha(0);
        }
        showShareBtn();
    } else if (rematchInitiated_) {
        setStatus("waitingOpponentRematch");
    }
    return left;
}

// Polls the window every half second by scheduling its own next run. It stops when the replay
// button is gone or no longer visible, which showShareBtn() brings about on the winner's side.
void PvPResultPanel::tick() {
    if (!replayButton_ || !replayButton_->visible()) {
        return;
    }
    // The next run is booked before timeToGo() is called, so one more tick may fire after the
    // button is hidden and returns at the check above. remTimer_ keeps the latest handle for
    // cancelling on removal.
    if (auto* tweens = UiContext::services().tweens) {
        std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
        remTimer_ = tweens->delayedCall(
            TICK_SECONDS,
            [weak] {
                if (auto alive = std::static_pointer_cast<PvPResultPanel>(weak.lock())) {
                    alive->tick();
                }
            },
            {&owner()});
    }
    const std::int64_t left = timeToGo();
    if (timerTxt_) {
        std::string label = UiContext::translate("time");
        // A translation without its own separator gets a space before the time.
        if (!label.empty() && label.back() != ' ') {
            label += ' ';
        }
        // Zero seconds blank the line. With 9 left and the label "Time", the text becomes "Time
        // 00:09".
        timerTxt_->setText(left == 0 ? std::string()
                                     : label + twoDigits(left / 60) + ":" + twoDigits(left % 60));
    }
}

// Puts the share button exactly where the replay button stood. The first check makes the repeated
// calls from timeToGo() harmless.
void PvPResultPanel::showShareBtn() {
    if (shareButton_ || !replayButton_) {
        return;
    }
    shareButton_ = view().initButtons({ui::popup::ButtonItem("share")}, handler());
    shareButton_->setPosition(replayButton_->x(), replayButton_->y());
    replayButton_->setVisible(false);
}

// The button is disabled before the checks start, so a second touch cannot begin another run while
// an alert or a request is pending.
void PvPResultPanel::playAgainClick() {
    if (replayButton_) {
        replayButton_->setEnable(false);
        replayButton_->setTouchable(false);
    }
    if (timerTxt_) {
        timerTxt_->setAlpha(0.5f);
    }
    replay();
}

// Offers the shop that sells what is lacking and, after a purchase, resumes at the given step. The
// caller passes the step whose check failed, so that check is made again with the new balance.
void PvPResultPanel::noFunds(const char* title, const char* body, const char* design,
                             const char* shop, void (PvPResultPanel::*retry)()) {
    // Captured by itself so the alert can open the shop even when the panel is gone. It is a plain
    // pointer, so the dispatcher has to outlive the alert.
    platform::mvc::EventDispatcher* core = dispatcher;
    if (core == nullptr) {
        return;
    }
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    // The name is copied into a string that the callback owns, as the callback runs after this
    // call has returned.
    std::string shopName = shop;
    requestOpen(std::make_shared<ui::panels::AlertPanel>(
        TextContent::ofKey(title), TextContent::ofKey(body), "buy_now", nullptr,
        [core, weak, shopName, retry] {
            frame::core::events::PanelRequest request;
            request.descriptor = {{"panel", shopName}};
            // A purchase that completes after the panel has gone sends nothing.
            request.buttonCallback = [weak, retry] {
                if (auto alive = std::static_pointer_cast<PvPResultPanel>(weak.lock());
                    alive && alive->onStage()) {
                    ((*alive).*retry)();
                }
            };
            UIEvent open(UIEvent::ADD_PANEL, request);
            core->dispatchEvent(open);
        },
        design));
}

// First step of a rematch: the ticket check, which applies to the loser alone. Nothing is deducted
// here.
void PvPResultPanel::replay() {
    if (timeToGo() == 0) {
        return;
    }
    frame::models::GameModel* model = gameModel();
    const frame::vos::SaloonPtr& saloon = snapshot_.saloon;
    if (model == nullptr || !model->player.get() || !saloon) {
        return;
    }
    // A balance equal to the cost is enough: with a cost of 1, a player with 0 is sent to the shop
    // and one with 1 goes on.
    if (!win_ && model->player.get()->cash.get() < saloon->versusCashCost.get()) {
        noFunds("no_cash_title", "no_cash_body", "alert_outOfTickets", "PurchaseCashPanel",
                &PvPResultPanel::replay);
        return;
    }
    rematch();
}

// Second step: the coin check, for winner and loser alike. It can also be entered straight from a
// coin purchase, so the window, model and saloon are tested again.
void PvPResultPanel::rematch() {
    if (timeToGo() == 0) {
        return;
    }
    frame::models::GameModel* model = gameModel();
    const frame::vos::SaloonPtr& saloon = snapshot_.saloon;
    if (model == nullptr || !model->player.get() || !saloon) {
        return;
    }
    if (win_ && snapshot_.isVirtual) {
        // A bot does not ask for its revenge.
        rematchCancelled_ = true;
        return;
    }
    if (model->player.get()->coins.get() < saloon->versusNoCooldownCoinsCost.get()) {
        noFunds("no_coins_title", "no_coins_body", "alert_outOfCoins", "PurchaseCoinsPanel",
                &PvPResultPanel::rematch);
        return;
    }
    // Set after the funds checks, so onRematchCancelled() opens its alert just for a player whose
    // request got this far.
    rematchClicked_ = true;
    rematch2();
}

// Last step, which sends the request at most once per panel. The model is dereferenced without a
// test because rematch() has already checked it and the saloon.
void PvPResultPanel::rematch2() {
    if (timeToGo() == 0 || rematchInitiated_ || dispatcher == nullptr) {
        return;
    }
    frame::models::GameModel& model = *gameModel();
    const frame::vos::SaloonPtr& saloon = snapshot_.saloon;
    services::stats::Stats::ticketSpent(std::to_string(saloon->versusCashCost.get()),
                                        TICKETS_FOR_REMATCH);
    // Raised before any event is dispatched, so a listener that leads back here is turned away by
    // the check above.
    rematchInitiated_ = true;
    const nlohmann::json record = rematchRecord(true);
    // The model points at the saloon before the listeners run, and the join is dispatched ahead of
    // the rematch request.
    model.currentSaloon = saloon;
    WorldEvent join(WorldEvent::JOIN_SALOON, saloon);
    dispatcher->dispatchEvent(join);
    WorldEvent rematch(WorldEvent::REMATCH, record);
    dispatcher->dispatchEvent(rematch);
}

// Records the refusal and leaves the rest to timeToGo(): the status and buttons change on the next
// poll, normally within half a second. The alert is for a player who had asked for the rematch;
// others just see the status line.
void PvPResultPanel::onRematchCancelled() {
    rematchCancelled_ = true;
    if (rematchClicked_) {
        const std::string name = gameModel() != nullptr ? gameModel()->opponentName.get() : "";
        requestOpen(std::make_shared<ui::panels::AlertPanel>(
            TextContent::ofKey("opponent_refused_rematch"),
            TextContent::ofKey("opponent_refused_rematch_body", {{"name", name}}), "ok", nullptr,
            nullptr, "alert_challengeDenied"));
    }
}

// Has no guard against repeats of its own. Both callers clear isActive_ before calling, which
// keeps the cancel from going out twice.
void PvPResultPanel::cancelRematch() {
    if (dispatcher == nullptr || !snapshot_.saloon) {
        return;
    }
    WorldEvent cancel(WorldEvent::CANCEL_REMATCH, rematchRecord(false));
    dispatcher->dispatchEvent(cancel);
}

// Leaving while the offer is open withdraws it. If the window has already closed, the flag is down
// and the base class simply closes the panel.
void PvPResultPanel::close() {
    if (isActive_) {
        isActive_ = false;
        cancelRematch();
    }
    AbstractResultPanel::close();
}

void PvPResultPanel::share() {
    AbstractResultPanel::share();
    share_.shareWinDuel(gameModel() != nullptr ? gameModel()->coinsDelta.get() : 0);
}

// Books the round report for half a second later. The result, opponent kind and saloon are copied
// now, while the StatsVars values are read when the task runs.
void PvPResultPanel::scheduleStatistics() {
    auto* tweens = UiContext::services().tweens;
    if (tweens == nullptr) {
        return;
    }
    // Handed over even when the panel closes first, so it belongs to no owner.
    const bool won = win_;
    const bool direct = snapshot_.direct;
    const bool bot = snapshot_.isVirtual;
    const frame::vos::SaloonPtr saloon = snapshot_.saloon;
    // Shares the cell instead of copying the number, so coins shown by showRewards() after this
    // point still reach the report.
    std::shared_ptr<std::int32_t> coinsRow = coinsRow_;
    tweens->delayedCall(STATS_DELAY, [won, direct, bot, saloon, coinsRow] {
        StatsVars& stats = StatsVars::instance();
        stats.coins_awarded = *coinsRow;
        const std::int32_t stake = saloon ? saloon->versusNoCooldownCoinsCost.get() : 0;
        // A tenth of both stakes, with the fraction cut off: a stake of 500 gives 100, and a stake
        // of 7 gives 1 from 1.4. Without a saloon the stake and the rake are 0.
        const auto rake = static_cast<std::int32_t>(2 * stake * 0.1);
        // A direct game is reported as a friends round and returns, so each game yields one
        // report, not both.
        if (direct) {
            services::stats::FriendsRoundEnd round;
            round.saloonId = stats.saloon_id;
            round.coins = stats.coins_awarded;
            round.xp = stats.xp_awarded;
            round.userJokers = stats.user_joker_count;
            round.duration = stats.game_duration;
            round.totalPot = stats.total_pot;
            round.rake = rake;
            round.userCardsOnFoundations = stats.cards_foundation;
            round.botCardsOnFoundations = bot ? stats.opponent_cards_foundation : 0;
            services::stats::Stats::friendsRoundEnd(round);
            return;
        }
        services::stats::PvpRoundEnd round;
        round.userWon = won;
        round.saloonId = stats.saloon_id;
        round.coins = stats.coins_awarded;
        round.xp = stats.xp_awarded;
        round.userJokers = stats.user_joker_count;
        // The bot's figures are reported just for a virtual opponent; against a human they go out
        // as 0 or false, whatever StatsVars still holds.
        round.botJokers = bot ? stats.bot_joker_count : 0;
        round.userStuck = stats.is_user_stuck;
        round.botStuck = stats.is_bot_stuck && bot;
        round.userEnded = stats.user_click_endgame;
        round.botEnded = stats.bot_click_endgame && bot;
        round.duration = stats.game_duration;
        round.totalPot = stats.total_pot;
        round.rake = rake;
        round.opponent = stats.opponent;
        round.userCardsOnFoundations = stats.cards_foundation;
        round.botCardsOnFoundations = bot ? stats.opponent_cards_foundation : 0;
        services::stats::Stats::pvpRoundEnd(round);
    });
}

// Animates each part that exists from a hidden or shifted state to its present one, so the layout
// must be finished before this runs. Cards and rewards fade in first, the mascot follows at 0.4 s
// and the header, button and status at 0.6 s.
void PvPResultPanel::playCustomInTransition() {
    auto* tweens = UiContext::services().tweens;
    GpuResultPopupView& popup = view();
    if (tweens != nullptr) {
        platform::tween::Owner* own = &owner();
        // The parts are released when the panel leaves, while its fade-out may
        // still run: their tweens are kept so they can be stopped first.
        if (auto* cards = popup.avaBlock()) {
            inTweens_.push_back(
                tweens->from(*cards, 0.4, {{"alpha", 0}}, {.ease = Ease::QuadOut, .owner = own}));
        }
        if (auto* rewards = popup.rewardsBlock()) {
            // The block is rebuilt when a delta changes; the view stops this then.
            inTweens_.push_back(
                tweens->from(*rewards, 0.4, {{"alpha", 0}}, {.ease = Ease::QuadOut, .owner = own}));
        }
        if (mascot_) {
            inTweens_.push_back(
                tweens->from(*mascot_, 0.8, {{"scaleX", 0}, {"scaleY", 0}, {"alpha", 0}},
                             {.ease = Ease::ElasticOut, .delay = 0.4, .owner = own}));
        }
        if (auto* header = gpuView ? gpuView->headerClip() : nullptr) {
            inTweens_.push_back(tweens->from(*header, 0.4, {{"y", -header->height()}},
                                             {.ease = Ease::QuadOut, .delay = 0.6, .owner = own}));
        }
        if (replayButton_) {
            // The tween works in the popup's own units, so the stage height is divided by its
            // scale: 900 at a scale of 1.5 starts the button at 600. A scale of zero or less is
            // replaced by 1 to avoid a bad division.
            const float scale = popup.scaleY() > 0 ? popup.scaleY() : 1;
            inTweens_.push_back(tweens->from(*replayButton_, 0.4,
                                             {{"y", UiContext::stageHeight() / scale}},
                                             {.ease = Ease::QuadOut, .delay = 0.6, .owner = own}));
        }
        if (statusTxt_) {
            inTweens_.push_back(tweens->from(*statusTxt_, 0.4, {{"alpha", 0}},
                                             {.ease = Ease::QuadOut, .delay = 0.6, .owner = own}));
        }
    }
    // Every result panel leaves with the fade.
    defaultTransitionType = TRANSITION_FADE;
}

// Takes the panel apart in order: the tweens stop before their targets are released, then the
// timer and the refusal listener go, then the texts. The statistics task is left running.
void PvPResultPanel::onRemovedFromStage() {
    for (auto& tween : inTweens_) {
        tween.cancel();
    }
    inTweens_.clear();
    remTimer_.cancel();
    refusal_.reset();
    // Loops over the addresses of the members, so the reset clears the fields themselves;
    // setStatus() and tick() then find null and skip their text.
    for (auto* text : {&titleTxt_, &timerTxt_, &statusTxt_}) {
        if (*text) {
            (*text)->removeFromParent();
            text->reset();
        }
    }
    AbstractResultPanel::onRemovedFromStage();
}

}  // namespace screens::shop::results
