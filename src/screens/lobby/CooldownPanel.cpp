/*
 * Runs a popup that counts down one cooldown of the current saloon. setPanel wires the close
 * button and schedules the first tick; a tick recomputes the time left from the model, hands it to
 * the view, and then either schedules the next tick or closes. closed_ is the shared latch: close
 * and onRemovedFromStage both set it, and presses and ticks do nothing from then on. The model has
 * to be injected before the first tick, because without it the time left reads as 0 and the popup
 * closes.
 */
#include "screens/lobby/CooldownPanel.h"

#include "frame/sound/Sounds.h"
#include "platform/mvc/Injector.h"
#include "platform/tween/TweenEngine.h"
#include "screens/lobby/LobbyRequests.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby {

using ui::gpu::TextContent;
using ui::gpu::UiContext;

ModeCooldown ModeCooldown::of(const frame::vos::SaloonVO& saloon, CooldownMode mode) {
    switch (mode) {
        case CooldownMode::HeadToHead:
            return {saloon.versusTimerId.get(), saloon.versusCooldown.get(),
                    saloon.versusCashCost.get()};
        case CooldownMode::Tournament:
            return {saloon.tournament4TimerId.get(), saloon.tournament4Cooldown.get(),
                    saloon.tournament4CashCost.get()};
        case CooldownMode::Bonus:
            // The bonus entry has no cash cost to read, so its price is fixed at 0.
            return {saloon.bonusTimerId.get(), saloon.bonusCooldown.get(), 0};
    }
    // Reached only by a value outside the enum; the result has an empty timer id and zeros.
    return {};
}

CooldownPanel::CooldownPanel(CooldownMode mode, std::string design, std::string message)
    : mode_(mode) {
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    drawBackground = true;
    view_ = ui::gpu::GpuAbstractView::make<GpuCountdownView>(
        std::move(design), TextContent::ofKey("cooldown_title"),
        TextContent::ofKey(std::move(message)));
    gpuView->contClip().addChild(view_);
}

void CooldownPanel::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

ui::controls::KeyCallback CooldownPanel::pressHandler() {
    // The handler holds a weak pointer, so a button that keeps it does not keep the panel alive.
    // Call this only once a shared_ptr owns the panel: in the constructor the pointer would be
    // empty and the handler would drop its presses.
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    return [weak](const std::string& key) {
        if (auto alive = std::static_pointer_cast<CooldownPanel>(weak.lock());
            alive && !alive->closed_) {
            alive->onPress(key);
        }
    };
}

ModeCooldown CooldownPanel::current() const {
    if (gameModel_ == nullptr || !gameModel_->currentSaloon.get()) {
        return {};
    }
    return ModeCooldown::of(*gameModel_->currentSaloon.get(), mode_);
}

std::int64_t CooldownPanel::remaining() const {
    // No player reads as no time left, which a tick treats as expired.
    if (gameModel_ == nullptr || !gameModel_->player.get()) {
        return 0;
    }
    const ModeCooldown entry = current();
    return gameModel_->player.get()->timeToGo(entry.timerId, gameModel_->currentServerTime.get(),
                                              entry.cooldown);
}

void CooldownPanel::setPanel() {
    LobbyRequests::playSound(dispatcher, frame::sound::Sounds::COOLDOWN_ACTIVE);
    gpuView->setCloseBtn(*view_, view_->getCloseBtnCrd(), pressHandler());
    if (auto* tweens = UiContext::services().tweens) {
        tick_ = tweens->delayedCall(TICK_SECONDS, [this] { tick(); }, {&owner()});
    }
}

void CooldownPanel::tick() {
    if (closed_) {
        return;
    }
    const std::int64_t left = remaining();
    // The dial gets its value before the expiry test, so the final tick also reaches the view.
    view_->updateTime(static_cast<int>(left), current().cooldown);
    if (left <= 0) {
        LobbyRequests::playSound(dispatcher, frame::sound::Sounds::COOLDOWN_EXPIRE);
        close();
        return;
    }
    if (auto* tweens = UiContext::services().tweens) {
        tick_ = tweens->delayedCall(TICK_SECONDS, [this] { tick(); }, {&owner()});
    }
}

void CooldownPanel::close() {
    if (closed_) {
        return;
    }
    // Set before the removal request, so a call that comes back in here returns at the check
    // above.
    closed_ = true;
    tick_.cancel();
    requestRemoval({pname()});
}

void CooldownPanel::onRemovedFromStage() {
    // The panel can leave the stage without close having run, so the latch and the tick are
    // settled here as well.
    closed_ = true;
    tick_.cancel();
    view_->destroy();
    Panel::onRemovedFromStage();
}

}  // namespace screens::lobby
