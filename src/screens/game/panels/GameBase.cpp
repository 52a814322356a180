/*
 * Takes a game panel from art loading to teardown. initialize requests the art and creates the
 * menu and background view; setPanel then polls until the art callback has set assetsLoaded_,
 * waits a little and calls the virtual showPanel, where subclasses add their content. A timeout
 * goes to loadFailed instead. onRemovedFromStage sets gone_, which turns late callbacks into
 * no-ops, and gives back what initialize took.
 */
#include "screens/game/panels/GameBase.h"

#include <stdexcept>
#include <utility>

#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/relay/Panels.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "platform/debug/Log.h"
#include "platform/mvc/Injector.h"
#include "platform/mvc/ViewRegistry.h"
#include "platform/runtime/TimerQueue.h"
#include "screens/game/host/GameArt.h"
#include "screens/game/host/GameTable.h"
#include "screens/game/menu/GpuMenuView.h"
#include "screens/game/panels/GpuGameView.h"
#include "services/stats/StatsVars.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::panels {

using frame::core::events::WorldEvent;
using ui::gpu::UiContext;

GameBase::GameBase(const host::GameScreenServices& services, const menu::MenuServices& menuServices)
    : services_(services), menuServices_(menuServices) {
    services::stats::StatsVars::instance().reset();
    asset = std::make_shared<platform::classic::DisplayObjectContainer>();
    isCascadeAllowed = false;
    drawBackground = false;
    defaultTransitionType = TRANSITION_FADE;
}

GameBase::~GameBase() = default;

void GameBase::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
    views_ = injector.get<platform::mvc::ViewRegistry>();
    // views_ may stay null, since showLobbyBackground checks it; the model and dispatcher are used
    // unchecked later, so they must exist here.
    if (gameModel_ == nullptr || dispatcher == nullptr) {
        throw std::logic_error(std::string(className()) + " needs the game model and the core");
    }
}

void GameBase::later(std::int64_t ms, std::function<void()> call,
                     platform::bind::Subscription& slot) {
    // The weak pointer lets a pending timer outlive the panel, and the lock keeps the panel alive
    // while call runs. That is why callers can capture this. It needs a panel owned by a
    // shared_ptr.
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    slot = services_.timers.callLater(ms, [weak, call = std::move(call)] {
        auto self = std::static_pointer_cast<GameBase>(weak.lock());
        if (self && !self->gone_) {
            call();
        }
    });
}

void GameBase::initialize() {
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    const auto& saloon = gameModel_->currentSaloon.get();
    // Set before the request, so a panel removed while still loading also releases the art.
    artHeld_ = true;
    services_.art.acquire(saloon ? saloon->id.get() : std::string(), [weak] {
        auto self = std::static_pointer_cast<GameBase>(weak.lock());
        if (self && !self->gone_) {
            self->assetsLoaded_ = true;
        }
    });
    startTime_ = UiContext::nowMs();
    menu_ =
        std::make_shared<menu::MenuView>(*gpuView, menuServices_, false, menu::MenuView::TYPE_GAME);
    addChild(menu_);
    view_ = ui::gpu::GpuAbstractView::make<GpuGameView>();
    // Index 0 puts the background behind everything else in gpuView.
    gpuView->addChildAt(view_, 0);
    GAME_IS_OPEN = true;
    Panel::initialize();
}

void GameBase::setPanel() {
    if (gone_) {
        return;
    }
    if (!assetsLoaded_) {
        // With a start at 0 ms, a check at 19,950 finds time left and polls again; the next, at
        // about 20,050, gives up. Art that arrives in between still wins, because assetsLoaded_ is
        // tested first.
        if (UiContext::nowMs() - startTime_ >= LOAD_TIMEOUT_MS) {
            loadFailed();
            return;
        }
        later(
            LOAD_POLL_MS, [this] { setPanel(); }, poll_);
        return;
    }
    later(
        SHOW_DELAY_MS,
        [this] {
            Panel::setPanel();
            shown_ = true;
            showPanel();
        },
        show_);
}

void GameBase::loadFailed() {
    platform::debug::Log::error("game", "the game's art did not load in time; back to the lobby");
    WorldEvent destroy(WorldEvent::DESTROY_GAME_DATA);
    dispatcher->dispatchEvent(destroy);
    online::relay::Panels::remove(dispatcher, {pname()},
                                  online::relay::Panels::addEvent({{"panel", "SaloonsPanel"}}));
    online::relay::Panels::add(
        dispatcher,
        online::relay::Panels::alert({{"key", "err_title"}}, {{"key", "game_load_failed"}}, "ok"));
}

void GameBase::showLobbyBackground(bool show) {
    if (views_ == nullptr) {
        return;
    }
    if (auto background = views_->getView<ui::panels::Panel>("BackgroundsPanel")) {
        background->setShow(show);
    }
}

void GameBase::showPanel() {
    // Only the menu is redrawn here; the background view subscribes to resizes itself in draw.
    resize_ = UiContext::onResize([this] {
        if (menu_ && menu_->view() != nullptr) {
            menu_->view()->redraw();
        }
    });
    services_.tables.initCardSkin();
    frame::models::GameModel& model = *gameModel_;
    const auto& saloon = model.currentSaloon.get();
    services::stats::StatsVars::instance().saloon_id = saloon ? saloon->id.get() : std::string();
    WorldEvent music(WorldEvent::PLAY_MUSIC);
    dispatcher->dispatchEvent(music);
    // Keeps the XP and coins the player had when the game began. Without a player the model's
    // earlier values stay.
    if (const auto& player = model.player.get()) {
        model.currentGameXp = player->xp.get();
        model.currentGameCoins = static_cast<double>(player->coins.get());
    }
    showLobbyBackground(false);
    view_->draw();
}

void GameBase::onRemovedFromStage() {
    gone_ = true;
    GAME_IS_OPEN = false;
    poll_.reset();
    show_.reset();
    resize_.reset();
    // The view goes before the art is released, as its images are made from the art's textures.
    if (view_) {
        view_->destroy();
        view_.reset();
    }
    if (artHeld_) {
        artHeld_ = false;
        services_.art.release();
    }
    showLobbyBackground(true);
    // Counted from initialize, so loading time is included, in whole seconds: 65,900 ms gives 65.
    services::stats::StatsVars::instance().game_duration =
        static_cast<std::int32_t>((UiContext::nowMs() - startTime_) / 1000);
    if (dispatcher != nullptr) {
        WorldEvent music(WorldEvent::PLAY_MUSIC);
        dispatcher->dispatchEvent(music);
    }
    menu_.reset();
    Panel::onRemovedFromStage();
}

}  // namespace screens::game::panels
