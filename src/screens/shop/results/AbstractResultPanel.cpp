/*
 * Runs a result popup from the finished game to its removal. inject supplies the model, setPanel
 * settles the experience gain and binds both deltas, and each delta then lands in its slot of
 * rewards_ and has the reward block rebuilt. Button keys arrive through handler() at clickHandler,
 * which picks replay, share or close. The key and delta callbacks hold weak pointers, and removal
 * drops the subscriptions before the view is destroyed.
 */
#include "screens/shop/results/AbstractResultPanel.h"

#include <cmath>

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/vos/PlayerVO.h"
#include "platform/assets/AssetManager.h"
#include "platform/debug/Log.h"
#include "platform/mvc/Injector.h"
#include "services/stats/Funnel.h"
#include "services/stats/StatsVars.h"
#include "ui/controls/GpuAvatarGame.h"
#include "ui/gpu/ImageLoader.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::results {

using frame::core::events::UIEvent;
using ui::gpu::UiContext;

AbstractResultPanel::AbstractResultPanel(const std::string& assetName) {
    view_ = ui::gpu::GpuAbstractView::make<GpuResultPopupView>(assetName);
    gpuView->contClip().addChild(view_);
}

// For the name "n12" this removes the texture "n12" and forgets the images "n12name", "n12named"
// and "n12flag". Either service may be null and is then skipped.
void AbstractResultPanel::clean(const std::string& name) {
    if (auto* assets = UiContext::services().assets) {
        assets->removeTexture(name);
    }
    if (auto* loader = UiContext::services().images) {
        for (const char* suffix : {"name", "named", "flag"}) {
            loader->forget(name + suffix);
        }
    }
}

void AbstractResultPanel::cleanAvatarAssets() {
    auto& ids = ui::controls::GpuAvatarGame::PLAYERS_IDS;
    while (!ids.empty()) {
        // Copied before pop_back destroys the element. The shared list ends empty, so a second
        // call does nothing until ids are added again.
        const std::string id = ids.back();
        ids.pop_back();
        for (const char* prefix : {"n", "nb", "n_"}) {
            clean(prefix + id);
        }
    }
}

void AbstractResultPanel::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

// Needs a shared_ptr that already owns the panel: in a constructor, weak_from_this would give an
// empty pointer and every key would be dropped.
ui::controls::KeyCallback AbstractResultPanel::handler() {
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    return [weak](const std::string& key) {
        if (auto alive = std::static_pointer_cast<AbstractResultPanel>(weak.lock())) {
            alive->clickHandler(key);
        }
    };
}

void AbstractResultPanel::setPanel() {
    if (gameModel_ == nullptr || !gameModel_->player.get()) {
        platform::debug::Log::error("AbstractResultPanel", "shown without a game model or player");
        return;
    }
    frame::models::GameModel& model = *gameModel_;
    gpuView->setHeader(titleKey, handler(), headerOffset);
    model.gameFinished = true;
    // The flag is cleared along with the record, so later result panels do not count the same
    // first game again.
    if (model.firstGameInProgress.get()) {
        model.firstGameInProgress = false;
        services::stats::Funnel::record("complete_firstgame");
    }
    if (sound && dispatcher != nullptr) {
        frame::sound::ExternalSoundEvent play(frame::sound::ExternalSoundEvent::PLAY_SOUND, *sound);
        dispatcher->dispatchEvent(play);
    }
    const double xp = model.player.get()->xp.get();
    // Without a start value (no game screen was shown) there is no gain to show.
    if (!std::isnan(model.currentGameXp.get())) {
        // Rounded to a whole number: 1250 now against 1200 at the start gives 50. The start value
        // is overwritten with the present one further down, so it must be used before that;
        // another panel without a new start value would get 0.
        model.setXpDelta(static_cast<std::int32_t>(std::lround(xp - model.currentGameXp.get())));
    }
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    watchers_.add(model.bindXpDelta([weak](const std::int32_t& value) {
        if (auto alive = std::static_pointer_cast<AbstractResultPanel>(weak.lock())) {
            alive->setXp(value);
        }
    }));
    watchers_.add(model.coinsDelta.bind([weak](const std::int32_t& value) {
        if (auto alive = std::static_pointer_cast<AbstractResultPanel>(weak.lock())) {
            alive->setCoins(value);
        }
    }));
    model.currentGameXp = xp;
    // This callback holds a bare this, so it relies on resize_ being reset in onRemovedFromStage.
    resize_ = UiContext::onResize([this] { redraw(); });
}

void AbstractResultPanel::redraw() {
    view_->redraw();
    if (gpuView) {
        gpuView->redraw();
    }
}

void AbstractResultPanel::showRewards(const RewardSlots& rewards, platform::gpu::Point position,
                                      int spacing) {
    view_->addRewardsBlock(rewards, position, spacing);
}

// Experience has slot 0 and coins slot 1, whichever arrives first, so the row order is fixed. A
// zero is still drawn but leaves the statistics value as it was.
void AbstractResultPanel::setXp(std::int32_t value) {
    rewards_[0] = RewardRow{"xp", std::int64_t{value}};
    if (value != 0) {
        services::stats::StatsVars::instance().xp_awarded = value;
    }
    showRewards(rewards_, {0, 400});
}

void AbstractResultPanel::setCoins(std::int32_t value) {
    rewards_[1] = RewardRow{"coins", std::int64_t{value}};
    if (value != 0) {
        services::stats::StatsVars::instance().coins_awarded = value;
    }
    showRewards(rewards_, {0, 400});
}

std::int64_t AbstractResultPanel::totalTime() {
    const auto& saloon = gameModel_ != nullptr ? gameModel_->currentSaloon.get() : nullptr;
    return saloon ? saloon->versusCooldown.get() : 0;
}

void AbstractResultPanel::clickHandler(const std::string& key) {
    // Holds the panel for the whole call, since closing or replaying may drop the last other
    // reference to it.
    auto keep = shared_from_this();
    if (key == "close") {
        close();
    } else if (key == "play_again") {
        playAgainClick();
    } else if (key == "share") {
        share();
    }
}

void AbstractResultPanel::playAgainClick() {
    // When replay is not enabled, replay() runs only from the waiting panel's button callback, and
    // only if this panel still exists by then.
    if (replayEnabled()) {
        replay();
        return;
    }
    if (dispatcher == nullptr) {
        return;
    }
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    frame::core::events::PanelRequest request;
    request.descriptor = {{"panel", "WaitOrUnlockPanel"}, {"pvp", pvp}};
    request.buttonCallback = [weak] {
        if (auto alive = std::static_pointer_cast<AbstractResultPanel>(weak.lock())) {
            alive->replay();
        }
    };
    UIEvent open(UIEvent::ADD_PANEL, request);
    dispatcher->dispatchEvent(open);
}

void AbstractResultPanel::close() {
    if (dispatcher == nullptr) {
        return;
    }
    // The lobby request travels inside the removal event instead of being dispatched here, which
    // ties the two steps together.
    auto lobby =
        std::make_shared<UIEvent>(UIEvent::ADD_PANEL, nlohmann::json{{"panel", "SaloonsPanel"}});
    UIEvent request =
        UIEvent::withNames(UIEvent::REMOVE_PANEL,
                           {pname(), "AlertPanel", "ExitRequestPanel", "Game", "BonusGame"}, lobby);
    dispatcher->dispatchEvent(request);
}

void AbstractResultPanel::share() {
    close();
}

void AbstractResultPanel::onRemovedFromStage() {
    cleanAvatarAssets();
    resize_.reset();
    watchers_.clear();
    view_->destroy();
    Panel::onRemovedFromStage();
}

}  // namespace screens::shop::results
