/*
 * Runs one search as a small state machine. Clicks arrive in clickHandler by key, and a search
 * passes through startPVP, launchGame and the repeating checkOpponent. phase_ is the state they
 * share: each step checks it before acting, which is how late clicks, timers and failure events
 * are ignored. The game model's opponentName is the channel from online play, so the panel polls
 * it and gets no event when an opponent is found. inject must run before setPanel, which needs the
 * model's player and saloon.
 */
#include "screens/lobby/pvp/PvPPricePanel.h"

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "frame/vos/PlayerVO.h"
#include "platform/debug/Log.h"
#include "platform/mvc/Injector.h"
#include "platform/tween/TweenEngine.h"
#include "ui/controls/GpuAvatarGame.h"
#include "ui/gpu/UiContext.h"
#include "ui/panels/AlertPanel.h"

namespace screens::lobby::pvp {

using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using ui::gpu::TextContent;
using ui::gpu::UiContext;

namespace {

constexpr const char* PHOTO_SIZE = "?width=100&height=100";

}  // namespace

PvPPricePanel::PvPPricePanel() {
    drawBackground = true;
    isCascadeAllowed = true;
    defaultTransitionType = TRANSITION_FADE;
    // The model is looked up on each call because it is still null here and arrives with inject.
    // The division turns the integer into a fraction below 1: a draw of 2500 gives 0.25. Without a
    // model or generator the result is a constant 0.5.
    std::function<double()> random = [this] {
        if (gameModel_ != nullptr && gameModel_->randomInt()) {
            return gameModel_->randomInt()(0, 9999) / 10000.0;
        }
        return 0.5;
    };
    view_ = ui::gpu::GpuAbstractView::make<GpuPvpPriceView>("pvpPrice", std::move(random));
    gpuView->contClip().addChild(view_);
}

void PvPPricePanel::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

// Callers must have a model already. Without a current saloon the stake is 0.
std::int32_t PvPPricePanel::stake() const {
    const auto& saloon = gameModel_->currentSaloon.get();
    return saloon ? saloon->versusNoCooldownCoinsCost.get() : 0;
}

void PvPPricePanel::setPanel() {
    // Leaving here skips the buttons and subscriptions, so searchButton_ stays null; the later
    // methods test it for that reason.
    if (gameModel_ == nullptr || !gameModel_->player.get() || !gameModel_->currentSaloon.get()) {
        platform::debug::Log::error("PvPPricePanel", "shown without a player or a saloon");
        return;
    }
    // The handlers hold the panel weakly. Views owned by the panel keep such handlers, and a
    // shared pointer in them would form a cycle that keeps the panel alive.
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    auto handler = [weak](const std::string& key) {
        if (auto alive = std::static_pointer_cast<PvPPricePanel>(weak.lock())) {
            alive->clickHandler(key);
        }
    };
    const auto& saloon = gameModel_->currentSaloon.get();
    const auto& player = gameModel_->player.get();
    gpuView->setHeader("pvp_price_title", handler);
    view_->setTitle(
        UiContext::translate("pvp_price_body", {{"city", UiContext::translate(saloon->id.get())}}));
    view_->addBetBlock(std::to_string(saloon->versusCoinsReward.get()));
    // The second card has no uid, which marks it as the empty opponent card; both cards carry the
    // same stake.
    view_->addAvatarsBlock({SearchCard{player->userId.get(), player->username.get(),
                                       player->photo.get() + PHOTO_SIZE, stake()},
                            SearchCard{std::nullopt, "", "", stake()}});
    searchButton_ = view_->initButtons({ui::popup::ButtonItem("search")}, handler);
    if (searchButton_) {
        // Centres the button on x = 0: a button 200 wide starts at -100.
        searchButton_->setPosition(-searchButton_->button().width() / 2, 490);
    }
    if (dispatcher != nullptr) {
        // This has to be in place before a search can start, because a refusal may arrive while
        // launchGame is still dispatching START_PVP.
        failures_ = dispatcher->listen(WorldEvent::START_PVP_FAILED, [weak](platform::mvc::Event&) {
            if (auto alive = std::static_pointer_cast<PvPPricePanel>(weak.lock())) {
                alive->onStartFailed();
            }
        });
    }
    // The callback captures this directly, so the subscription must not outlive the panel;
    // stopWork resets it both on removal and on disposal.
    resize_ = UiContext::onResize([this] {
        view_->redraw();
        if (gpuView) {
            gpuView->redraw();
        }
    });
    view_->redraw();
    gpuView->redraw();
}

void PvPPricePanel::clickHandler(const std::string& key) {
    // Keeps the panel alive until this method returns, even if a dispatched event or the removal
    // request drops the last other reference.
    auto keep = shared_from_this();
    if (key == "close") {
        // Closing works only in Ready. While searching, or once the opponent is revealed, the key
        // is ignored.
        if (phase_ != Phase::Ready || dispatcher == nullptr) {
            return;
        }
        UIEvent lobby(UIEvent::ADD_PANEL, nlohmann::json{{"panel", "SaloonsPanel"}});
        dispatcher->dispatchEvent(lobby);
        requestRemoval({pname()});
        return;
    }
    if (key == "search") {
        startPVP();
    }
}

void PvPPricePanel::startPVP() {
    // The Ready test also absorbs a double click: the first one moves the phase to Searching, so
    // the second returns here. The retry after a coin purchase passes the same tests.
    if (phase_ != Phase::Ready || dispatcher == nullptr || gameModel_ == nullptr ||
        !gameModel_->player.get()) {
        return;
    }
    // A balance equal to the stake is enough: with a stake of 500, 500 coins start the search and
    // 499 open the alert.
    if (stake() > gameModel_->player.get()->coins.get()) {
        // Copied so that the alert's callback can open the shop without the panel. The dispatcher
        // itself must still exist when the player presses the button.
        platform::mvc::EventDispatcher* core = dispatcher;
        std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
        requestOpen(std::make_shared<ui::panels::AlertPanel>(
            TextContent::ofKey("no_coins_title"), TextContent::ofKey("no_coins_body"), "buy_now",
            nullptr,
            [core, weak] {
                frame::core::events::PanelRequest shop;
                shop.descriptor = {{"panel", "PurchaseCoinsPanel"}};
                // A purchase that brings enough coins starts the search at once.
                shop.buttonCallback = [weak] {
                    // Being alive is not enough, since a panel can still be referenced after it
                    // has left the stage, and a search must not start from there. startPVP
                    // compares the coins again, so a purchase that is too small brings the alert
                    // back.
                    if (auto alive = std::static_pointer_cast<PvPPricePanel>(weak.lock());
                        alive && alive->onStage()) {
                        alive->startPVP();
                    }
                };
                UIEvent open(UIEvent::ADD_PANEL, shop);
                core->dispatchEvent(open);
            },
            "alert_outOfCoins"));
        return;
    }
    launchGame();
}

void PvPPricePanel::launchGame() {
    // checkOpponent takes a non-empty name as an opponent found. A name left from an earlier game
    // would be revealed at the first poll, so it is cleared before the start is requested.
    gameModel_->opponentName = std::string();
    if (searchButton_) {
        searchButton_->setEnable(false);
        searchButton_->setTouchable(false);
    }
    // Must precede the START_PVP dispatch: onStartFailed ignores a refusal unless the phase is
    // Searching.
    phase_ = Phase::Searching;
    frame::sound::ExternalSoundEvent sound(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                           std::string(frame::sound::Sounds::HEAD_TO_HEAD));
    dispatcher->dispatchEvent(sound);
    // The close button goes first: a start refused inside this dispatch shows it again.
    gpuView->setHideCloseBtn(false);
    view_->setSearch(std::nullopt);
    WorldEvent start(WorldEvent::START_PVP, true);
    dispatcher->dispatchEvent(start);
    // The dispatch may have run onStartFailed or dispose, and both put the phase back to Ready.
    // Their cancelling of poll_ is already over by now, so a poll scheduled here would survive it.
    if (phase_ != Phase::Searching) {
        return;
    }
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    if (auto* tweens = UiContext::services().tweens) {
        poll_ = tweens->delayedCall(
            POLL_SECONDS,
            [weak] {
                if (auto alive = std::static_pointer_cast<PvPPricePanel>(weak.lock())) {
                    alive->checkOpponent();
                }
            },
            {&owner()});
    }
}

// Each delayed call fires once, so this method schedules the next one itself, every 0.1 s, until a
// name appears. Once the phase changes or the panel is off stage it schedules nothing and the
// chain ends.
void PvPPricePanel::checkOpponent() {
    if (phase_ != Phase::Searching || !onStage()) {
        return;
    }
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    // This method is reached only through a delayed call, so the engine was present when the poll
    // was scheduled.
    auto* tweens = UiContext::services().tweens;
    if (gameModel_->opponentName.get().empty()) {
        poll_ = tweens->delayedCall(
            POLL_SECONDS,
            [weak] {
                if (auto alive = std::static_pointer_cast<PvPPricePanel>(weak.lock())) {
                    alive->checkOpponent();
                }
            },
            {&owner()});
        return;
    }
    // From here on a failure event has no effect and dispose sends no CANCEL_GAME.
    phase_ = Phase::Revealed;
    const std::string& fbId = gameModel_->opponentFbId.get();
    // An opponent without an id gets a fresh one from the shared counter: at 7 the next is "tmp8".
    // SearchAvatar names the cached picture after the uid, so a fixed placeholder id would make
    // different opponents share one name.
    const std::string uid =
        !fbId.empty() ? fbId : "tmp" + std::to_string(++ui::controls::GpuAvatarGame::counter);
    view_->setSearch(SearchCard{uid, gameModel_->opponentName.get(),
                                gameModel_->opponentPhoto.get() + PHOTO_SIZE, stake()});
    selfRemoval_ = tweens->delayedCall(
        REVEAL_SECONDS,
        [weak] {
            if (auto alive = std::static_pointer_cast<PvPPricePanel>(weak.lock())) {
                alive->requestRemoval({alive->pname()});
            }
        },
        {&owner()});
}

// Undoes launchGame step by step, leaving the panel able to search again. It can run inside
// launchGame's own dispatch, before poll_ has been scheduled for this search.
void PvPPricePanel::onStartFailed() {
    if (phase_ != Phase::Searching) {
        return;
    }
    // Online play has shown why; the player may try again or leave.
    phase_ = Phase::Ready;
    poll_.cancel();
    view_->stopSearch();
    if (searchButton_) {
        searchButton_->setEnable(true);
        searchButton_->setTouchable(true);
    }
    if (gpuView) {
        gpuView->setHideCloseBtn(true);
    }
}

// Runs from both removal and disposal, so it must tolerate a second call. It leaves phase_ alone
// because dispose still needs it to decide whether to cancel the game.
void PvPPricePanel::stopWork() {
    poll_.cancel();
    selfRemoval_.cancel();
    resize_.reset();
    failures_.reset();
}

void PvPPricePanel::onRemovedFromStage() {
    // Timers and the resize callback go before the view is destroyed, since they would otherwise
    // reach it afterwards.
    stopWork();
    view_->destroy();
    Panel::onRemovedFromStage();
}

void PvPPricePanel::dispose() {
    stopWork();
    if (phase_ == Phase::Searching && !cancelSent_ && dispatcher != nullptr) {
        // Both fields change before the dispatch, so a dispose re-entered from a CANCEL_GAME
        // listener does not send the event twice.
        cancelSent_ = true;
        phase_ = Phase::Ready;
        WorldEvent cancel(WorldEvent::CANCEL_GAME);
        dispatcher->dispatchEvent(cancel);
    }
    Panel::dispose();
}

}  // namespace screens::lobby::pvp
