// The cooldown popups: the countdown and its end, buying a cooldown off,
// a refused reset, the no-tickets road through the ticket shop, and no tick
// after the popup has gone.
#include <gtest/gtest.h>

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/Sounds.h"
#include "online/data/ResetCooldownRequest.h"
#include "screens/lobby/WaitForUnlockPanel.h"
#include "screens/lobby/WaitOrUnlockPanel.h"
#include "support/LobbyFixture.h"
#include "ui/panels/AlertPanel.h"

namespace lobbytest {
namespace {

using frame::core::events::WorldEvent;
using screens::lobby::WaitForUnlockPanel;
using screens::lobby::WaitOrUnlockPanel;
using State = WaitOrUnlockPanel::State;

class CooldownPopupTest : public LobbyFixture {
protected:
    // The watch is set before a popup opens, so its very first sound is recorded too.
    void SetUp() override {
        LobbyFixture::SetUp();
        watch({frame::core::events::UIEvent::ADD_PANEL, WorldEvent::RESET_COOLDOWN,
               "ExternalSoundEvent::PlaySound"});
    }
    // A head-to-head cooldown of 90 s with left seconds to go.
    void coolDown(std::int64_t left) {
        const std::int64_t now = gameModel().currentServerTime.get();
        // The map stores when the cooldown began, not when it ends: coolDown(45) puts the start 45
        // s in the past, and coolDown(0) puts it 90 s back, so that no time is left.
        player().cooldown = frame::vos::PlayerVO::CooldownMap{{"v1", now - (90 - left)}};
    }
    std::shared_ptr<WaitOrUnlockPanel> openPopup() {
        // The two callbacks only count, which lets a test tell a step that ran once from one that
        // ran twice or not at all.
        auto popup = std::make_shared<WaitOrUnlockPanel>(
            true, [this] { ++unlocked; }, [this] { ++refused; });
        open(popup);
        return popup;
    }
    // Looks for the key among the types of the view's buttons. The close button may hang on the
    // GPU view instead, so "close" has a second place to look. An unknown key fails the test
    // rather than quietly pressing nothing.
    void press(WaitOrUnlockPanel& popup, const std::string& key) {
        for (const auto& button : popup.view().buttons()) {
            if (button->type() == key) {
                tap(button->button());
                return;
            }
        }
        if (key == "close" && popup.gpuView && popup.gpuView->closeBtn() != nullptr) {
            tap(popup.gpuView->closeBtn()->button());
            return;
        }
        ADD_FAILURE() << "no button " << key;
    }
    // The last reset request: its data and callback.
    const platform::mvc::Event& lastReset() {
        // A reset must have been requested before this is called. The event belongs to the log, so
        // the reference must not be used after the log is cleared.
        auto resets = events(WorldEvent::RESET_COOLDOWN);
        EXPECT_FALSE(resets.empty());
        return *resets.back().event;
    }
    int unlocked = 0;
    int refused = 0;
};

TEST_F(CooldownPopupTest, TheDialShowsTheTimeLeftFromItsFirstTick) {
    coolDown(45);
    auto popup = openPopup();
    EXPECT_EQ(sounds(), std::vector<std::string>{frame::sound::Sounds::COOLDOWN_ACTIVE});
    // This is the whole length of the cooldown, not the 45 s still to go.
    EXPECT_EQ(popup->totalTime(), 90);
    // The first tick comes about half a second after the opening. The server time lives in the
    // model and does not move with advance(), so the dial still shows all 45 s.
    advance(0.51);
    EXPECT_EQ(popup->view().dial().timeText()->text(), "00:00:45");
    EXPECT_EQ(popup->view().dial().frame(), 49);
    EXPECT_EQ(popup->view().buttons().back()->type(), "unlock_button");
    const auto* glow = popup->view().dial().glow();
    ASSERT_NE(glow, nullptr) << "the dial has no glow";
    EXPECT_EQ(glow->glow().color, 0xFFFF00u) << "the unlock popup's dial glows yellow";
    EXPECT_FLOAT_EQ(glow->glow().blurX, 30);
    EXPECT_EQ(popup->view().dial().getChildIndex(*glow), 0) << "the glow lies under the dial";
}

TEST_F(CooldownPopupTest, ACooldownThatEndsClosesThePopupWithNoCallback) {
    coolDown(1);
    auto popup = openPopup();
    advance(0.6);
    EXPECT_NE(live("WaitOrUnlockPanel"), nullptr);
    // The test moves the server time by hand. The first tick found 1 s left and kept the popup
    // open; with this step nothing is left, and the next tick closes it.
    gameModel().currentServerTime = gameModel().currentServerTime.get() + 1;
    advance(0.5);
    EXPECT_EQ(live("WaitOrUnlockPanel"), nullptr);
    EXPECT_EQ(sounds().back(), frame::sound::Sounds::COOLDOWN_EXPIRE);
    // Both counters only go up, so a sum of 0 proves that neither callback ran.
    EXPECT_EQ(unlocked + refused, 0);
}

TEST_F(CooldownPopupTest, OpenedInTheLastSecondItClosesAtItsFirstTick) {
    // With no time left the popup still opens and stays until its first tick, which falls between
    // 0.4 s and 0.6 s.
    coolDown(0);
    openPopup();
    advance(0.4);
    EXPECT_NE(live("WaitOrUnlockPanel"), nullptr);
    advance(0.2);
    EXPECT_EQ(live("WaitOrUnlockPanel"), nullptr);
}

TEST_F(CooldownPopupTest, ExactlyThePriceInTicketsBuysTheCooldownOffThroughTheServer) {
    coolDown(45);
    // This is the boundary: 2 tickets are exactly enough, while the test with 1 ticket is sent to
    // the shop.
    player().cash = 2;
    auto popup = openPopup();
    advance(0.6);
    press(*popup, "unlock_button");
    const auto& reset = lastReset();
    const auto* request = reset.dataAs<online::data::ResetCooldownRequest>();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->params, (nlohmann::json{{"gameType", "pvp"}, {"quantity", 0}}));
    EXPECT_EQ(popup->state(), State::Resetting);
    // While the server's answer is awaited the popup takes no touches, so a second tap cannot send
    // another reset.
    EXPECT_FALSE(popup->gpuView->touchable());
    EXPECT_EQ(unlocked, 0) << "the step waits for the server";
    // The callback is copied out before the call, so running it does not depend on the event
    // staying alive while the popup closes.
    platform::mvc::Callback confirm = reset.callback;
    confirm();
    advance(0.1);
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(live("WaitOrUnlockPanel"), nullptr);
    EXPECT_EQ(sounds().back(), frame::sound::Sounds::COOLDOWN_EXPIRE);
}

TEST_F(CooldownPopupTest, ARefusedResetMakesThePopupUsableAgain) {
    coolDown(45);
    auto popup = openPopup();
    advance(0.6);
    press(*popup, "unlock_button");
    // The test plays the server and refuses the request through the callback that travels inside
    // it.
    auto refusal = lastReset().dataAs<online::data::ResetCooldownRequest>()->onRefused;
    refusal();
    EXPECT_EQ(popup->state(), State::Counting);
    EXPECT_TRUE(popup->gpuView->touchable());
    EXPECT_EQ(unlocked, 0);
    // Time passes between the refusal and the second press, so the popup has to stay usable while
    // its countdown goes on.
    advance(1.1);
    press(*popup, "unlock_button");
    EXPECT_EQ(events(WorldEvent::RESET_COOLDOWN).size(), 2u) << "the player may try again";
}

TEST_F(CooldownPopupTest, TooFewTicketsLeadThroughTheAlertToTheShopAndThenToTheReset) {
    coolDown(45);
    // One ticket short of the price, so the press must not send a reset but lead to the alert.
    player().cash = 1;
    auto popup = openPopup();
    advance(0.6);
    press(*popup, "unlock_button");
    advance(0.1);
    EXPECT_EQ(live("WaitOrUnlockPanel"), nullptr) << "the popup closes at once";
    EXPECT_TRUE(events(WorldEvent::RESET_COOLDOWN).empty());
    auto alert = std::dynamic_pointer_cast<ui::panels::AlertPanel>(live("AlertPanel"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->design(), "alert_outOfTickets");
    advance(0.2);
    tap(alert->view().buttons().back()->button());
    advance(0.1);
    ASSERT_EQ(requestedPanels().back(), "PurchaseCashPanel");
    // The test takes the shop's part: it reads the request for the shop panel and calls its two
    // callbacks directly, first the purchase, then the close.
    const auto* shop = events(frame::core::events::UIEvent::ADD_PANEL)
                           .back()
                           .event->dataAs<frame::core::events::PanelRequest>();
    ASSERT_NE(shop, nullptr);
    // A completed purchase asks for the reset, whose confirmation runs the step.
    shop->buttonCallback();
    // The purchase alone does not unlock anything; the step runs when the reset that follows it is
    // confirmed.
    lastReset().callback();
    EXPECT_EQ(unlocked, 1);
    // The shop closed without a purchase refuses once.
    shop->closeCallback();
    EXPECT_EQ(refused, 1);
}

TEST_F(CooldownPopupTest, CloseRefusesOnce) {
    coolDown(45);
    auto popup = openPopup();
    advance(0.6);
    press(*popup, "close");
    advance(0.1);
    // Exactly one: the button and the removal of the popup must not both count as a refusal.
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(live("WaitOrUnlockPanel"), nullptr);
}

TEST_F(CooldownPopupTest, APopupRemovedMidCountdownTicksNoMore) {
    coolDown(45);
    // Only a weak pointer is kept, because a shared one would hold the popup alive beyond
    // removeAll().
    std::weak_ptr<WaitOrUnlockPanel> weak = openPopup();
    advance(0.6);
    removeAll();
    stage.flushDeferred();
    const std::size_t soundsBefore = sounds().size();
    // 100 s is more than the 45 s left, so a tick that survived would find the cooldown over and
    // play the expire sound. The 3 s that follow leave room for several ticks.
    gameModel().currentServerTime = gameModel().currentServerTime.get() + 100;
    advance(3);
    EXPECT_EQ(sounds().size(), soundsBefore) << "no tick, so no expire sound";
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(CooldownPopupTest, TheBonusPopupOnlyCountsDownAndCloses) {
    const std::int64_t now = gameModel().currentServerTime.get();
    // The bonus began 600 s ago and the dial shows 50 minutes, which is 3000 s, so its whole
    // length is 3600 s.
    player().cooldown = frame::vos::PlayerVO::CooldownMap{{"b1", now - 600}};
    auto popup = std::make_shared<WaitForUnlockPanel>();
    open(popup);
    advance(0.6);
    EXPECT_EQ(popup->view().dial().timeText()->text(), "00:50:00");
    ASSERT_NE(popup->view().dial().glow(), nullptr);
    EXPECT_EQ(popup->view().dial().glow()->glow().color, 0xFFFFFFu) << "the bonus dial glows white";
    EXPECT_TRUE(popup->view().buttons().empty());
    // This popup has no button in its list to press, so the test closes it by calling refuse()
    // directly.
    popup->refuse();
    advance(0.1);
    EXPECT_EQ(live("WaitForUnlockPanel"), nullptr);
}

}  // namespace
}  // namespace lobbytest
