/*
 * Lets the player pay to end a cooldown. A press on the unlock button goes through onPress to
 * requestReset or, with too little cash, to noTickets and the purchase panel, whose callback leads
 * back to requestReset. The reset travels as an event carrying the request and a completion step,
 * which closes the popup and runs onUnlock. While resetting_ is set, further presses send nothing.
 */
#include "screens/lobby/WaitOrUnlockPanel.h"

#include "frame/core/events/WorldEvent.h"
#include "frame/sound/Sounds.h"
#include "online/data/ResetCooldownRequest.h"
#include "screens/lobby/LobbyRequests.h"
#include "services/stats/Stats.h"

namespace screens::lobby {

namespace {

constexpr std::int32_t SPENT_ON_PVP = 3;
constexpr std::int32_t SPENT_ON_TOURNAMENT = 4;

}  // namespace

// Missing steps become empty functions, so refuse() can call its step without a test; calling an
// empty std::function would throw.
WaitOrUnlockPanel::WaitOrUnlockPanel(bool pvp, Step onUnlock, Step onNoUnlock)
    : CooldownPanel(pvp ? CooldownMode::HeadToHead : CooldownMode::Tournament, "waitOrUnlock",
                    "cooldown_subtitle"),
      pvp_(pvp),
      onUnlock_(onUnlock ? std::move(onUnlock) : Step([] {})),
      onNoUnlock_(onNoUnlock ? std::move(onNoUnlock) : Step([] {})) {}

// Closed takes precedence: a popup closed during a reset reports Closed, even while resetting_ is
// still true.
WaitOrUnlockPanel::State WaitOrUnlockPanel::state() const {
    if (isClosed()) {
        return State::Closed;
    }
    return resetting_ ? State::Resetting : State::Counting;
}

void WaitOrUnlockPanel::setPanel() {
    CooldownPanel::setPanel();
    const ModeCooldown entry = current();
    totalTime_ = entry.cooldown;
    view().updateMessageSize({0, 120, 0, 100});
    view().initButtons({ui::popup::ButtonItem("unlock_button", std::to_string(entry.price))},
                       pressHandler());
}

void WaitOrUnlockPanel::onPress(const std::string& key) {
    if (key == "close") {
        refuse();
        return;
    }
    if (key != "unlock_button" || resetting_) {
        return;
    }
    const std::int32_t price = current().price;
    const auto player = gameModel() != nullptr ? gameModel()->player.get() : nullptr;
    // Cash equal to the price is enough: a price of 5 passes with 5 and leads to the alert with 4.
    // A missing player record is treated like too little cash.
    if (!player || price > player->cash.get()) {
        noTickets();
        return;
    }
    requestReset(dispatcher, pvp_, price,
                 std::static_pointer_cast<WaitOrUnlockPanel>(shared_from_this()), onUnlock_);
}

void WaitOrUnlockPanel::refuse() {
    Step step = onNoUnlock_;
    step();
    close();
}

void WaitOrUnlockPanel::noTickets() {
    // Copies what the later steps need, because this popup closes below while the alert is still
    // waiting. The request after a purchase therefore gets an empty popup pointer.
    platform::mvc::EventDispatcher* core = dispatcher;
    const bool pvp = pvp_;
    const std::int32_t price = current().price;
    Step onUnlock = onUnlock_;
    Step onNoUnlock = onNoUnlock_;
    LobbyRequests::alert(
        core, "no_cash_title", "no_cash_body", "buy_now", "alert_outOfTickets",
        [core, pvp, price, onUnlock, onNoUnlock] {
            // After a purchase the record has been reloaded; the price is not
            // checked again, the server does.
            LobbyRequests::open(
                core, "PurchaseCashPanel",
                [core, pvp, price, onUnlock] { requestReset(core, pvp, price, {}, onUnlock); },
                onNoUnlock);
        });
    close();
}

void WaitOrUnlockPanel::requestReset(platform::mvc::EventDispatcher* core, bool pvp,
                                     std::int32_t price, std::weak_ptr<WaitOrUnlockPanel> popup,
                                     Step onUnlock) {
    if (core == nullptr) {
        return;
    }
    // An expired, empty or closed popup only skips this locking; the reset is sent all the same.
    if (auto open = popup.lock(); open && !open->isClosed()) {
        open->resetting_ = true;
        if (open->gpuView) {
            open->gpuView->setTouchable(false);
        }
    }
    online::data::ResetCooldownRequest request;
    request.params = pvp ? nlohmann::json{{"gameType", "pvp"}, {"quantity", 0}}
                         : nlohmann::json{{"gameType", "tournament"}, {"quantity", 4}};
    request.onRefused = [popup] {
        if (auto open = popup.lock()) {
            open->resetRefused();
        }
    };
    // Closes the popup before the caller's step, so that step does not start beneath an open
    // popup. onUnlock is a copy and survives the popup.
    auto done = [core, popup, onUnlock] {
        LobbyRequests::playSound(core, frame::sound::Sounds::COOLDOWN_EXPIRE);
        if (auto open = popup.lock()) {
            open->close();
        }
        if (onUnlock) {
            onUnlock();
        }
    };
    frame::core::events::WorldEvent reset(frame::core::events::WorldEvent::RESET_COOLDOWN,
                                          std::move(request), std::move(done));
    core->dispatchEvent(reset);
    services::stats::Stats::ticketSpent(std::to_string(price),
                                        pvp ? SPENT_ON_PVP : SPENT_ON_TOURNAMENT);
}

void WaitOrUnlockPanel::resetRefused() {
    // The server's alert says why; the popup counts on and may be used again.
    resetting_ = false;
    if (!isClosed() && gpuView) {
        gpuView->setTouchable(true);
    }
}

void WaitOrUnlockPanel::onRemovedFromStage() {
    resetting_ = false;
    CooldownPanel::onRemovedFromStage();
}

}  // namespace screens::lobby
