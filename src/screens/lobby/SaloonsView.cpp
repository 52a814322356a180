/*
 * Builds the lobby's views, connects them to the shared game model and turns taps into events.
 * Taps arrive in onNavigateClick and onButtonsClick and leave as dispatched events or as a new
 * current saloon in the model; model changes return through the bindings made in initialize and
 * end in refreshButtons. inject has to run before initialize, which does nothing without a game
 * model. One pointer to the current lobby is shared by the whole process. Delayed calls that use a
 * bare this are tied to owner_, which onRemovedFromStage destroys.
 */
#include "screens/lobby/SaloonsView.h"

#include "frame/context/Context.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/Sounds.h"
#include "online/data/LobbyState.h"
#include "platform/mvc/Injector.h"
#include "platform/tween/TweenEngine.h"
#include "screens/game/menu/GpuMenuView.h"
#include "screens/game/menu/MenuView.h"
#include "screens/game/tutorial/GpuTutorGame.h"
#include "screens/lobby/CarouselView.h"
#include "screens/lobby/GpuSalonView.h"
#include "screens/lobby/HUDView.h"
#include "screens/lobby/LobbyRequests.h"
#include "screens/lobby/SaloonIndex.h"
#include "screens/lobby/WaitForUnlockPanel.h"
#include "screens/lobby/WaitOrUnlockPanel.h"
#include "screens/lobby/intro/LobbyIntro.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby {

using frame::core::events::WorldEvent;
using ui::gpu::UiContext;

namespace {

// Does not own the lobby. The constructor and initialize set it; the destructor and
// onRemovedFromStage clear it, but only if it still points to the object that is leaving.
SaloonsView* current = nullptr;

// Looked up at each use and possibly null, so every caller tests the result before it schedules
// something.
platform::tween::TweenEngine* tweens() {
    return UiContext::services().tweens;
}

// The removal of the lobby, then the opening of the screen that replaces it.
void replaceLobby(platform::mvc::EventDispatcher* core, const std::string& next) {
    LobbyRequests::remove(core, {"SaloonsPanel"}, LobbyRequests::openEvent(next));
}

}  // namespace

bool SaloonsView::isComplete() {
    return online::data::LobbyState::isComplete();
}

void SaloonsView::setComplete(bool complete) {
    online::data::LobbyState::setComplete(complete);
}

SaloonsView* SaloonsView::instance() {
    return current;
}

void SaloonsView::disable() {
    if (current != nullptr) {
        current->lockClicks();
    }
}

// Forgets the current lobby without destroying it and clears both hint flags. The completion flag
// in LobbyState is a separate one and stays as it is.
void SaloonsView::resetStatics() {
    current = nullptr;
    showBonusTutorial = false;
    tutorialCompleted = false;
}

SaloonsView::SaloonsView(std::shared_ptr<ui::popup::GpuPanel> gpuPanel, LobbyServices services)
    : gpuPanel_(std::move(gpuPanel)), services_(std::move(services)) {
    // Registered before initialize has run, so instance() can return a lobby whose gpuView() is
    // still null.
    current = this;
}

SaloonsView::~SaloonsView() {
    // A newer lobby may have registered itself before this one is destroyed. Clearing without the
    // comparison would wipe out the newer one's pointer.
    if (current == this) {
        current = nullptr;
    }
}

// The models are kept as raw pointers that this view does not own. Without a game model initialize
// builds nothing; without a sound model only the sound binding is left out.
void SaloonsView::inject(const platform::mvc::Injector& injector) {
    ViewBase::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
    soundModel_ = injector.get<frame::sound::SoundModel>();
}

void SaloonsView::initialize() {
    // The panel is held weakly by the view, so this lock keeps it alive while the children are
    // being added.
    auto panel = gpuPanel_.lock();
    if (gameModel_ == nullptr || !panel) {
        return;
    }
    // Set a second time because another lobby may have been constructed since this one's
    // constructor ran.
    current = this;
    frame::models::GameModel& model = *gameModel_;

    view_ = ui::gpu::GpuAbstractView::make<GpuSalonView>(
        [this](const std::string& key) { onNavigateClick(key); },
        [this](const std::string& key) { onButtonsClick(key); },
        frame::context::Context::isFBConnected());
    panel->contClip().addChild(view_);

    model.gameFinished = true;
    if (dispatcher != nullptr) {
        WorldEvent music(WorldEvent::PLAY_MUSIC);
        dispatcher->dispatchEvent(music);
    }

    // The carousel is built on the GPU view, so view_ has to exist first; only then can the view
    // be told about the carousel's own view.
    carousel_ = std::make_shared<CarouselView>(*view_, services_);
    addChild(carousel_);
    view_->setCarouselView(carousel_->view());
    // The first run's hints are drawn by the tutorial overlay over the lobby view.
    if (intro::LobbyIntro::wantsOverlay(model, {tutorialCompleted, showBonusTutorial})) {
        view_->setTutor(ui::gpu::GpuAbstractView::make<game::tutorial::GpuTutorGame>(
            static_cast<intro::LobbyTutorHost&>(*view_)));
    }

    // Bottom to top: HUD, lobby content, corner menu.
    hud_ = std::make_shared<HUDView>(*panel);
    addChild(hud_);
    // Moves the content clip to the topmost index, above what the HUD has put on the panel. With
    // four children it goes to index 3. The menu has to be built after this move to end up above
    // the content.
    panel->setChildIndex(panel->contClip(), panel->numChildren() - 1);
    menu_ = std::make_shared<game::menu::MenuView>(*panel, services_.menu, false,
                                                   game::menu::MenuView::TYPE_SIMPLE);
    addChild(menu_);

    // Takes over the id before the first refreshButtons, which needs it to find the saloon's place
    // in the list and decide on the arrows.
    if (model.currentSaloon.get()) {
        currentSaloon_ = model.currentSaloon.get()->id.get();
    }
    refreshButtons();
    // This binding closes the loop of the arrows: onNavigateClick only writes the model's current
    // saloon, and the change reaches currentSaloon_ and the buttons through here.
    setBinding<frame::vos::SaloonPtr>(
        model.currentSaloon,
        [this](const frame::vos::SaloonPtr& saloon) { setCurrentSaloon(saloon); });
    setBinding<std::int64_t>(model.currentServerTime,
                             [this](const std::int64_t& time) { setServerTime(time); });
    if (soundModel_ != nullptr) {
        setBinding<bool>(soundModel_->isSoundOn, [this](const bool& on) { soundOn_ = on; });
    }

    // The callback uses a bare this, so the subscription must not outlive the view;
    // onRemovedFromStage resets it before anything else.
    resizeWatch_ = UiContext::onResize([this] {
        if (hud_ && hud_->view() != nullptr) {
            hud_->view()->redraw();
        }
        if (menu_ && menu_->view() != nullptr) {
            menu_->view()->redraw();
        }
        if (view_) {
            view_->redraw();
        }
    });

    if (auto* engine = tweens()) {
        // The lobby counts as reached even when it has gone by then.
        std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
        // Scheduled without owner_, so the weak pointer and the comparison with current protect
        // intro() instead. If a second lobby is built within the 0.7 s, the first one's call sets
        // the flag and leaves the hints to the second.
        engine->delayedCall(INTRO_DELAY, [weak] {
            online::data::LobbyState::setComplete(true);
            auto alive = weak.lock();
            if (alive && current == alive.get()) {
                current->intro();
            }
        });
    }
}

void SaloonsView::intro() {
    // The first-run hints and the automatic popups hook in here.
    if (gameModel_ != nullptr && dispatcher != nullptr) {
        // The tutorial steps are null when the view has no overlay, since a dynamic_cast of a null
        // pointer gives null. The second callback tells the intro whether this lobby is still the
        // current one.
        intro::LobbyIntro::run(
            *gameModel_, *dispatcher, {tutorialCompleted, showBonusTutorial},
            dynamic_cast<intro::LobbyTutorSteps*>(view_ ? view_->tutor() : nullptr),
            {[this] { showPromoPanel(); }, [this] { return current == this; },
             [this]() -> std::optional<platform::gpu::Point> {
                 // The button's x and y are relative to its parent, so the parent has to convert
                 // them to global coordinates. A missing button or one that is not attached gives
                 // no point.
                 if (view_ && view_->slBtn && view_->slBtn->parent() != nullptr) {
                     return view_->slBtn->parent()->localToGlobal(
                         {view_->slBtn->x(), view_->slBtn->y()});
                 }
                 return std::nullopt;
             },
             [] { return frame::context::Context::isFBConnected(); }},
            owner_);
    }
}

// A null saloon is ignored, which keeps the last id and the buttons as they were. Any other value
// asks for the music again, as initialize did for the first saloon.
void SaloonsView::setCurrentSaloon(const frame::vos::SaloonPtr& saloon) {
    if (!saloon) {
        return;
    }
    currentSaloon_ = saloon->id.get();
    if (dispatcher != nullptr) {
        WorldEvent music(WorldEvent::PLAY_MUSIC);
        dispatcher->dispatchEvent(music);
    }
    refreshButtons();
}

// The argument goes unused because refreshButtons reads the time from the model. This call is what
// keeps the cooldown clocks moving.
void SaloonsView::setServerTime(std::int64_t) {
    refreshButtons();
}

// Works everything out anew from the model instead of from what has changed, so callers need no
// particular order. It is harmless before the view is built and after the model has been dropped.
void SaloonsView::refreshButtons() {
    if (!view_ || gameModel_ == nullptr) {
        return;
    }
    const frame::models::GameModel& model = *gameModel_;
    const auto& saloons = model.saloons.get();
    const frame::vos::SaloonPtr saloon = model.currentSaloon.get();
    const auto player = model.player.get();
    const std::int64_t now = model.currentServerTime.get();
    if (saloon) {
        struct Mode {
            ui::controls::GpuButton* button;
            std::string timerId;
            std::int64_t cooldown;
        };
        // Each mode has its own timer id and cooldown, so one button can count down while the
        // others are open.
        const Mode modes[] = {
            {view_->pvpBtn.get(), saloon->versusTimerId.get(), saloon->versusCooldown.get()},
            {view_->tournamentBtn.get(), saloon->tournament4TimerId.get(),
             saloon->tournament4Cooldown.get()},
            {view_->bonusGameBtn.get(), saloon->bonusTimerId.get(), saloon->bonusCooldown.get()},
        };
        for (const Mode& mode : modes) {
            // Without a player record a mode counts as available with no time left. onButtonsClick
            // applies the same test, so a button acts the way it is shown; change both together.
            const bool available = !player || player->gameEnabled(mode.timerId, now, mode.cooldown);
            const std::int64_t left =
                player ? player->timeToGo(mode.timerId, now, mode.cooldown) : 0;
            view_->updateAdditionalText(*mode.button, left, available);
        }
    }
    // No index means the current id has no place in the list, and both arrows are hidden. With
    // three saloons, index 0 shows only the next arrow, index 1 shows both and index 2 only the
    // previous one.
    const auto index = saloonIndex(currentSaloon_, saloons.size());
    view_->prevBtn->setVisible(index && *index > 0);
    view_->nextBtn->setVisible(index && *index + 1 < saloons.size());
    // A saloon that is not opened, or no saloon at all, hides the three mode buttons whatever
    // their timers say.
    const bool open = saloon && saloon->opened.get();
    view_->bonusGameBtn->setVisible(open);
    view_->tournamentBtn->setVisible(open);
    view_->pvpBtn->setVisible(open);
}

// Accepts "-1" for the previous saloon and "1" for the next. An accepted key starts the 0.4 s lock
// even if there is nowhere to move, while other keys return before the lock.
void SaloonsView::onNavigateClick(const std::string& key) {
    if (navigationLocked_ || gameModel_ == nullptr || (key != "-1" && key != "1")) {
        return;
    }
    navigationLocked_ = true;
    if (auto* engine = tweens()) {
        engine->delayedCall(NAVIGATION_LOCK, [this] { navigationLocked_ = false; }, {&owner_});
    }
    frame::models::GameModel& model = *gameModel_;
    const auto& saloons = model.saloons.get();
    const auto index = saloonIndex(currentSaloon_, saloons.size());
    if (!index) {
        return;
    }
    const bool previous = key == "-1";
    // Both ends of the list stop here. The check at index 0 matters because the index is unsigned
    // and *index - 1 would wrap to a huge number. With three saloons the next arrow stops at index
    // 2, as 2 + 1 >= 3.
    if ((previous && *index == 0) || (!previous && *index + 1 >= saloons.size())) {
        return;
    }
    const std::size_t target = previous ? *index - 1 : *index + 1;
    if (!saloons[target]) {
        return;
    }
    model.currentSaloon = saloons[target];
    if (auto* engine = tweens()) {
        // The model holds the new saloon already, so the join goes out even
        // when the lobby has closed in between: the server must agree.
        platform::mvc::EventDispatcher* core = dispatcher;
        frame::models::GameModel* shared = gameModel_;
        // Captures the dispatcher and model instead of this, since onRemovedFromStage clears
        // gameModel_; both objects must still exist 0.1 s later. The saloon is read when the call
        // fires, so the join names the one the model holds at that moment.
        engine->delayedCall(JOIN_DELAY, [core, shared] {
            if (core != nullptr && shared->currentSaloon.get()) {
                WorldEvent join(WorldEvent::JOIN_SALOON, shared->currentSaloon.get());
                core->dispatchEvent(join);
            }
        });
    }
}

// The three mode keys need a current saloon; without one they match no branch and merely lock the
// clicks. The dispatcher is copied to a local so that the panels' callbacks can capture it without
// holding the lobby.
void SaloonsView::onButtonsClick(const std::string& key) {
    if (gameModel_ == nullptr) {
        return;
    }
    frame::models::GameModel& model = *gameModel_;
    platform::mvc::EventDispatcher* core = dispatcher;
    const frame::vos::SaloonPtr saloon = model.currentSaloon.get();
    const auto player = model.player.get();
    const std::int64_t now = model.currentServerTime.get();
    auto available = [&](const std::string& timerId, std::int64_t cooldown) {
        return !player || player->gameEnabled(timerId, now, cooldown);
    };

    if (key == TYPE_CLICK_BONUS && saloon) {
        if (available(saloon->bonusTimerId.get(), saloon->bonusCooldown.get())) {
            LobbyRequests::playSound(core, frame::sound::Sounds::BONUS_CLICK);
            if (core != nullptr) {
                WorldEvent start(WorldEvent::START_BONUS);
                core->dispatchEvent(start);
            }
        } else {
            LobbyRequests::open(core, std::make_shared<WaitForUnlockPanel>());
        }
    } else if (key == TYPE_CLICK_TOUR && saloon) {
        if (available(saloon->tournament4TimerId.get(), saloon->tournament4Cooldown.get())) {
            LobbyRequests::playSound(core, frame::sound::Sounds::TOURNAMENT_BUTTON);
            openTournamentChoice();
        } else {
            // The unlock step captures the dispatcher alone, so it does not depend on this view.
            // It leads to the same panel as openTournamentChoice does when no cooldown is running.
            LobbyRequests::open(core, std::make_shared<WaitOrUnlockPanel>(false, [core] {
                                    replaceLobby(core, "TournamentTypePanel");
                                }));
        }
    } else if (key == TYPE_CLICK_PVP && saloon) {
        if (available(saloon->versusTimerId.get(), saloon->versusCooldown.get())) {
            openHeadToHeadEntry();
        } else {
            LobbyRequests::open(core, std::make_shared<WaitOrUnlockPanel>(true, [core] {
                                    replaceLobby(core, "ChallengeTypePanel");
                                }));
        }
    } else if (key == TYPE_CLICK_FB) {
        if (core != nullptr) {
            WorldEvent login(WorldEvent::RE_LOGIN);
            core->dispatchEvent(login);
        }
    } else if (key == TYPE_CLICK_LB) {
        openBoard("Leaderboard");
    } else if (key == TYPE_CLICK_FR) {
        openBoard("FriendsView");
    } else if (key == TYPE_CLICK_SL) {
        const auto& params = model.launchParams.get();
        // The sale panel opens only if the launch parameters exist, have the intro package on and
        // do not mark the player as a buyer. Any other case, such as missing parameters, opens the
        // cash purchase panel.
        if (params && params->introPackageOn && !params->isBuyer && core != nullptr) {
            frame::core::events::PanelRequest sale;
            sale.descriptor = {{"panel", "SalePanel"}};
            // Hands the button's global position to the sale panel as its argument; the request
            // goes out without one if the button is not attached.
            if (view_ && view_->slBtn && view_->slBtn->parent() != nullptr) {
                sale.argument =
                    view_->slBtn->parent()->localToGlobal({view_->slBtn->x(), view_->slBtn->y()});
            }
            frame::core::events::UIEvent open(frame::core::events::UIEvent::ADD_PANEL,
                                              std::move(sale));
            core->dispatchEvent(open);
        } else {
            LobbyRequests::open(core, "PurchaseCashPanel");
        }
    } else if (key == TYPE_CLICK_MG) {
        showPromoPanel();
    }
    // Reached by unknown keys too, so every press past the model check locks the clicks. disable
    // is static and goes through current, so it does nothing if the action above has already taken
    // the lobby off the stage.
    disable();
}

void SaloonsView::openTournamentChoice() {
    replaceLobby(dispatcher, "TournamentTypePanel");
}

void SaloonsView::openHeadToHeadEntry() {
    replaceLobby(dispatcher, "ChallengeTypePanel");
}

// Boards need a Facebook connection. With one, the lobby is removed first and the board opened
// after it. Without one the lobby stays and an alert offers the login, through a callback that
// holds only the dispatcher.
void SaloonsView::openBoard(const std::string& board) {
    platform::mvc::EventDispatcher* core = dispatcher;
    if (frame::context::Context::isFBConnected()) {
        LobbyRequests::remove(core, {"SaloonsPanel"});
        LobbyRequests::open(core, board);
        return;
    }
    LobbyRequests::alert(core, "connect_to_fb_title", "connect_to_fb_body", "ok",
                         "alert_fb_connect", [core] {
                             if (core != nullptr) {
                                 WorldEvent login(WorldEvent::RE_LOGIN);
                                 core->dispatchEvent(login);
                             }
                         });
}

// A missing promotion service is treated like data that is not ready. Each retry calls this method
// again after 0.5 s, so the data is tested afresh every time.
void SaloonsView::showPromoPanel() {
    if (services_.promotion && services_.promotion->isPromoDataReady()) {
        LobbyRequests::open(dispatcher, "PromotionPanel");
        return;
    }
    // Each request retries on its own while the lobby is shown.
    if (auto* engine = tweens()) {
        engine->delayedCall(PROMO_RETRY, [this] { showPromoPanel(); }, {&owner_});
    }
}

// Locks two separate inputs, touches on the GPU panel and mouse events of this view's children,
// and the delayed call has to release both. That call locks the weak panel pointer again instead
// of capturing the panel, so a pending unlock does not keep it alive.
void SaloonsView::lockClicks() {
    auto panel = gpuPanel_.lock();
    clickLocked_ = true;
    if (panel) {
        panel->setTouchable(false);
    }
    setMouseChildren(false);
    if (auto* engine = tweens()) {
        engine->delayedCall(CLICK_LOCK,
                            [this] {
                                clickLocked_ = false;
                                if (auto unlocked = gpuPanel_.lock()) {
                                    unlocked->setTouchable(true);
                                }
                                setMouseChildren(true);
                            },
                            {&owner_});
    }
}

// Without a tween engine done runs before this method returns, so a caller must be ready for that.
// An empty done is tolerated on that path.
void SaloonsView::transitionOut(std::function<void()> done) {
    setMouseChildren(false);
    if (auto* engine = tweens()) {
        engine->delayedCall(OUT_SECONDS, std::move(done), {&owner_});
    } else if (done) {
        done();
    }
}

// The order matters: the resize callback and the delayed calls end before the view is destroyed,
// so they cannot reach a destroyed view. With gameModel_ cleared, late taps and refreshes return
// at their null checks. The base class comes last.
void SaloonsView::onRemovedFromStage() {
    resizeWatch_.reset();
    if (current == this) {
        current = nullptr;
    }
    owner_.destroy();
    if (view_) {
        view_->destroy();
    }
    gameModel_ = nullptr;
    soundModel_ = nullptr;
    ViewBase::onRemovedFromStage();
}

}  // namespace screens::lobby
