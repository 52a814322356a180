// The lobby in the whole app, headless on a manual clock, against the local
// game server and web API on free loopback ports: a guest reaches the lobby,
// changes the saloon by arrow and by swipe, meets a cooldown and buys it off
// with tickets, or is led to the ticket shop; screenshots of two saloons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/core/ApplicationCore.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/display/GpuSpace.h"
#include "frame/main/PreloaderMobile.h"
#include "frame/models/GameModel.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchPhase.h"
#include "platform/runtime/MainLoop.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "screens/lobby/GpuBackgroundsView.h"
#include "screens/lobby/GpuCarouselView.h"
#include "screens/lobby/GpuSalonView.h"
#include "screens/lobby/SaloonsPanel.h"
#include "screens/lobby/SaloonsView.h"
#include "screens/lobby/WaitOrUnlockPanel.h"
#include "server/game/GameServer.h"
#include "support/LobbyAppTest.h"
#include "ui/panels/AlertPanel.h"

namespace {

using frame::core::events::WorldEvent;
using test_support::LocalServers;

constexpr const char* RETURNING_GUEST = LocalServers::RETURNING_GUEST;

test_support::AppHarnessOptions lobbyOptions(std::int32_t startCash) {
    test_support::AppHarnessOptions options;
    options.servers.startCash = startCash;
    options.servers.returningGuest = true;
    return options;
}

class LobbyApp : public test_support::LobbyAppTest {
protected:
    explicit LobbyApp(std::int32_t startCash = 10) : LobbyAppTest(lobbyOptions(startCash)) {}

    // From the start of the app to the guest's lobby, its cards built and
    // its background shown; the saloon joins and panel requests from then
    // on are recorded.
    void startAsGuestToLobby() {
        ASSERT_NE(servers.gamePort, 0);
        ASSERT_NE(servers.webPort, 0);
        ASSERT_NO_FATAL_FAILURE(enterLobby(Login::Guest, RETURNING_GUEST));
        subscriptions.add(root->core()->listen(
            WorldEvent::JOIN_SALOON,
            [this](platform::mvc::Event&) { joinTimes.push_back(clock.nowMs()); }));
        subscriptions.add(root->core()->listen(
            frame::core::events::UIEvent::ADD_PANEL, [this](platform::mvc::Event& e) {
                if (const auto* request = e.dataAs<frame::core::events::PanelRequest>()) {
                    requested.push_back(request->panel());
                }
            }));
    }

    std::vector<std::int64_t> joinTimes;
    std::vector<std::string> requested;
};

class LobbyAppWithoutTickets : public LobbyApp {
protected:
    LobbyAppWithoutTickets() : LobbyApp(1) {}
};

TEST_F(LobbyApp, AGuestReachesTheLobbyAndChangesSaloonByArrowAndBySwipe) {
    startAsGuestToLobby();
    EXPECT_NE(panel("BackgroundsPanel"), nullptr) << "the background lies under the lobby";
    EXPECT_NE(salon().stage(), nullptr) << "the lobby is on the GPU stage";
    EXPECT_TRUE(screens::lobby::SaloonsView::isComplete());
    ASSERT_EQ(model().currentSaloon.get()->id.get(), "s1");
    EXPECT_EQ(salon().bottomButtons[0]->type(), "click.fb");
    screenshot("lobby_s1");

    // The arrow: the model changes at once, the join goes out 0.1 s later.
    tap(salon().nextBtn->button());
    const std::int64_t tapped = clock.nowMs();
    EXPECT_EQ(model().currentSaloon.get()->id.get(), "s2");
    runFor(600);
    ASSERT_EQ(joinTimes.size(), 1u);
    EXPECT_GE(joinTimes[0] - tapped, 100);
    EXPECT_LT(joinTimes[0] - tapped, 150);
    ASSERT_TRUE(runUntil([&] { return servers.joins("s2") >= 1; }));
    EXPECT_FALSE(salon().pvpBtn->visible()) << "a new guest's second saloon is locked";
    // The local server does not let a guest into a locked saloon: online play
    // shows its refusal and the lobby keeps the saloon it chose.
    std::shared_ptr<ui::panels::AlertPanel> refusal;
    ASSERT_TRUE(runUntil([&] {
        refusal = panel<ui::panels::AlertPanel>("AlertPanel");
        return refusal && refusal->view().isLaidOut();
    }));
    EXPECT_EQ(model().currentSaloon.get()->id.get(), "s2");
    tap(refusal->view().buttons().back()->button());
    ASSERT_TRUE(runUntil([&] { return panel("AlertPanel") == nullptr; }));
    runFor(600);
    screenshot("lobby_s2");

    // A swipe to the right over the cards: back to the first saloon.
    platform::gpu::Stage& stage = root->gpuStage();
    const platform::gpu::Rectangle box = salon().cardsContainer->getBounds(&stage);
    const platform::gpu::Point start{box.x + box.width * 0.3f, box.y + box.height * 0.5f};
    stage.touch(platform::gpu::TouchPhase::Began, start);
    clock.advance(80);
    stage.touch(platform::gpu::TouchPhase::Moved, {start.x + 80, start.y});
    clock.advance(80);
    stage.touch(platform::gpu::TouchPhase::Ended, {start.x + 160, start.y});
    EXPECT_EQ(model().currentSaloon.get()->id.get(), "s1");
    runFor(600);
    EXPECT_EQ(joinTimes.size(), 2u) << "one join per change";
    ASSERT_TRUE(runUntil([&] { return servers.joins("s1") >= 2; }));
    EXPECT_EQ(servers.joins("s2"), 1u);

    // Turned to portrait, the lobby lays itself out for the narrow stage.
    root->loop().lifecycle().resize(768, 1365);
    // The resize cover of the device hides the new layout for a while.
    ASSERT_TRUE(runUntil([] { return !frame::display::GpuSpace::space()->coverShowing(); }));
    runFor(600);
    EXPECT_FLOAT_EQ(root->gpuStage().stageWidth(), 768);
    const platform::gpu::Rectangle cards = salon().cardsContainer->getBounds(&root->gpuStage());
    EXPECT_NEAR(cards.width, 768, 1) << "in portrait the carousel fills the stage's width";
    screenshot("lobby_s1_portrait");
}

TEST_F(LobbyApp, ACooldownOpensItsPopupAndTicketsBuyItOffThroughTheServer) {
    startAsGuestToLobby();
    coolDownHeadToHead();
    EXPECT_TRUE(screens::lobby::GpuSalonView::clockOf(*salon().pvpBtn)->visible());
    const std::int32_t cash = model().player.get()->cash.get();
    const std::int32_t price = model().currentSaloon.get()->versusCashCost.get();
    ASSERT_GE(cash, price);

    auto popup = openHeadToHeadPopup();
    ASSERT_NE(popup, nullptr) << "the cooldown opened no popup";
    runFor(600);
    EXPECT_NE(popup->view().dial().timeText()->text(), "") << "the first tick shows the time";
    screenshot("lobby_cooldown");
    tap(popup->view().buttons().back()->button());
    ASSERT_TRUE(runUntil([&] { return panel("WaitOrUnlockPanel") == nullptr; }))
        << "the confirmed reset did not close the popup";
    EXPECT_EQ(model().player.get()->cash.get(), cash - price) << "the server charged the tickets";
    EXPECT_TRUE(model().player.get()->gameEnabled(
        model().currentSaloon.get()->versusTimerId.get(), model().currentServerTime.get(),
        model().currentSaloon.get()->versusCooldown.get()));
    // The unlock step closes the lobby and opens the head-to-head entry.
    ASSERT_TRUE(runUntil([&] { return panel("SaloonsPanel") == nullptr; }));
    runFor(100);
    EXPECT_EQ(requested.back(), "ChallengeTypePanel");
}

TEST_F(LobbyApp, ARefusedResetLeavesThePopupUsableWithTheServersAlert) {
    startAsGuestToLobby();
    coolDownHeadToHead();
    auto popup = openHeadToHeadPopup();
    ASSERT_NE(popup, nullptr);
    servers.game->scriptReply("resetCooldown",
                              server::game::Reply{"error", "Try later.", std::nullopt});
    tap(popup->view().buttons().back()->button());
    ASSERT_TRUE(runUntil([&] { return panel("AlertPanel") != nullptr; })) << "no error alert";
    runFor(100);
    EXPECT_EQ(popup->state(), screens::lobby::WaitOrUnlockPanel::State::Counting);
    EXPECT_TRUE(popup->gpuView->touchable()) << "the popup was left untouchable";
    EXPECT_NE(panel("WaitOrUnlockPanel"), nullptr);
}

TEST_F(LobbyAppWithoutTickets, TooFewTicketsLeadToTheTicketShop) {
    startAsGuestToLobby();
    coolDownHeadToHead();
    ASSERT_LT(model().player.get()->cash.get(), model().currentSaloon.get()->versusCashCost.get());
    auto popup = openHeadToHeadPopup();
    ASSERT_NE(popup, nullptr);
    tap(popup->view().buttons().back()->button());
    std::shared_ptr<ui::panels::AlertPanel> alert;
    ASSERT_TRUE(runUntil([&] {
        alert = panel<ui::panels::AlertPanel>("AlertPanel");
        return alert && alert->view().isLaidOut() && panel("WaitOrUnlockPanel") == nullptr;
    }));
    EXPECT_EQ(alert->design(), "alert_outOfTickets");
    tap(alert->view().buttons().back()->button());
    runFor(100);
    ASSERT_FALSE(requested.empty());
    EXPECT_EQ(requested.back(), "PurchaseCashPanel");
    EXPECT_EQ(servers.game->journal().count("resetCooldown"), 0u) << "nothing was bought yet";
}

}  // namespace
