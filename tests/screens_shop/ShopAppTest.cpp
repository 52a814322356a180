// The shops, the head-to-head entry and search and the result panels in the
// whole app, headless on a manual clock, against the local game server, web
// API and sandbox store on free loopback ports; the screens are drawn with
// the offscreen renderer into test-output.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/core/ApplicationCore.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/main/PreloaderMobile.h"
#include "frame/models/GameModel.h"
#include "frame/vos/PlayerVO.h"
#include "screens/lobby/pvp/ChallengeTypePanel.h"
#include "screens/lobby/pvp/PvPPricePanel.h"
#include "screens/shop/results/PvPResultPanel.h"
#include "screens/shop/store/PurchaseCoinsPanel.h"
#include "server/game/GameServer.h"
#include "server/store/SandboxStore.h"
#include "services/store/ProductsModel.h"
#include "support/AppTest.h"
#include "ui/panels/AlertPanel.h"

namespace {

using frame::core::events::UIEvent;
using nlohmann::json;

// The fixture's constructor hands these options to the base class, so they are fixed before
// startAsGuest runs and shared by all tests of this fixture.
test_support::AppHarnessOptions shopOptions() {
    test_support::AppHarnessOptions options;
    options.servers.matching = true;
    // No human waits in these tests: the server's bot answers at once.
    options.servers.botWait = std::chrono::milliseconds(0);
    options.servers.store = true;
    options.measureText = true;
    return options;
}

// Adds the steps these tests share to the app harness. startAsGuest has to run first, since open
// and player both reach through root and the purchase and search tests need the loaded
// configuration, record and products.
class ShopAppTest : public test_support::AppTest {
protected:
    ShopAppTest() : AppTest(shopOptions()) {}

    // A tap, and the turns of the 20 ms after it.
    void tap(const platform::gpu::Node& node) {
        // The qualified name is needed: a plain tap here would call this same method again without
        // end. The turns after it let the touch's handlers run before the caller looks at the
        // screen.
        AppHarness::tap(node);
        runFor(20);
    }
    // Dispatches the request and returns without waiting for the panel. Callers follow it with
    // runUntil on the state they need, because a panel can exist before its view has its buttons
    // or rows.
    void open(json descriptor) {
        UIEvent request(UIEvent::ADD_PANEL, std::move(descriptor));
        root->core()->dispatchEvent(request);
    }

    // A guest in its first saloon with the server configuration, the record
    // and the store's prices loaded.
    void startAsGuest() {
        // This method hides the base's one of the same name, so the base steps are called
        // explicitly.
        AppTest::startAsGuest();
        // A failed ASSERT leaves only the function it stands in, so the base's failure has to be
        // checked here. Without the check the lines below would go on with an app that did not
        // start.
        if (HasFatalFailure()) {
            return;
        }
        // Checked on its own because the wait below calls through this pointer on each turn.
        ASSERT_NE(root->products(), nullptr) << "the app built no store";
        ASSERT_TRUE(runUntil([&] { return root->products()->productsLoaded(); }))
            << "the store's products never loaded";
        // The loading screen fades out before the screens are looked at.
        ASSERT_TRUE(runUntil([&] { return root->preloader().loadingView() == nullptr; }));
        // A new guest's first run opens the settings popup; taken away by
        // name it starts no tutorial game.
        if (panel<ui::panels::Panel>("SettingsPanel") != nullptr) {
            UIEvent close = UIEvent::withNames(UIEvent::REMOVE_PANEL, {"SettingsPanel"});
            root->core()->dispatchEvent(close);
            ASSERT_TRUE(
                runUntil([&] { return panel<ui::panels::Panel>("SettingsPanel") == nullptr; }));
        }
    }
    // Reads the player from the model on each call. Call it again after a wait instead of keeping
    // the reference, so that a record load that puts another object in the model is seen.
    frame::vos::PlayerVO& player() { return *root->gameModel()->player.get(); }

    void screenshot(const std::string& name) {
        EXPECT_TRUE(AppHarness::screenshot(name + ".png")) << name << " was not drawn";
    }
};

// Buys the first listed package through the app, checks the balance and the servers' counters,
// then reloads the record to show that the credit is not repeated.
TEST_F(ShopAppTest, ACoinPurchaseIsCreditedOnceAndTheBalanceChanges) {
    startAsGuest();
    const std::int32_t before = player().coins.get();
    open({{"panel", "PurchaseCoinsPanel"}});
    // The panel's presence is not enough: its rows must exist before front() is read, and they
    // must be laid out before a tap can be aimed at a button's place.
    ASSERT_TRUE(runUntil([&] {
        auto shop = panel<screens::shop::store::PurchaseCoinsPanel>("PurchaseCoinsPanel");
        return shop && !shop->view().lots().empty() && shop->view().isLaidOut();
    })) << "the coin shop did not open";
    auto shop = panel<screens::shop::store::PurchaseCoinsPanel>("PurchaseCoinsPanel");
    runFor(400);
    screenshot("shop-coins");
    const auto& first = shop->view().lots().front();
    EXPECT_EQ(first->priceText()->text().front(), '$') << "the row shows no store price";
    ASSERT_TRUE(first->buyButton()->enable()) << "the store did not list the package";
    // Read before the tap because the shop closes after a purchase, while the amount is still
    // needed for the checks that follow. The cast gives it the type of the balance, so a
    // fractional award would count as whole coins.
    const auto award = static_cast<std::int32_t>(first->product().award);
    tap(*first->buyButton());
    // Waits for any change instead of the right sum, so a wrong credit fails in the comparison
    // below, with both numbers shown, and not as a bare time-out.
    ASSERT_TRUE(runUntil([&] { return player().coins.get() != before; }))
        << "the purchase never reached the player's balance";
    EXPECT_EQ(player().coins.get(), before + award);
    // One stored request, one verification and one sale together show that the new balance comes
    // from a single pass through the chain, not from a retry that happened to be credited once.
    EXPECT_EQ(servers.commandCount("storeUserData"), 1u);
    EXPECT_EQ(servers.webCalls("/verifyAndroidPayments"), 1u) << "not verified exactly once";
    EXPECT_EQ(servers.store->soldCount(), 1u);
    ASSERT_TRUE(runUntil([&] { return panel<ui::panels::Panel>("PurchaseCoinsPanel") == nullptr; }))
        << "the shop stayed after the purchase";
    // A later reload of the record brings no second credit.
    bool reloaded = false;
    // The balance is expected to stay the same, so it cannot tell when the reload is over. The
    // event's callback sets a flag for that, and the flag is captured by reference, so the wait
    // has to end inside this test.
    frame::core::events::WorldEvent reload(frame::core::events::WorldEvent::GET_DB_INFO, {},
                                           [&reloaded] { reloaded = true; });
    root->core()->dispatchEvent(reload);
    ASSERT_TRUE(runUntil([&] { return reloaded; }));
    EXPECT_EQ(player().coins.get(), before + award) << "the purchase was credited twice";
}

TEST_F(ShopAppTest, TheTicketShopListsTheStoresTicketPackages) {
    startAsGuest();
    open({{"panel", "PurchaseCashPanel"}});
    ASSERT_TRUE(runUntil([&] {
        // The common base type is enough here, since the rows and the layout state are read
        // through the view that the shops share.
        auto shop = panel<screens::shop::store::PurchasePanel>("PurchaseCashPanel");
        return shop && shop->view().isLaidOut();
    }));
    runFor(400);
    auto shop = panel<screens::shop::store::PurchasePanel>("PurchaseCashPanel");
    // The number follows the ticket packages the app loads in this setup, so adding or dropping
    // one there changes it.
    EXPECT_EQ(shop->view().lots().size(), 4u);
    screenshot("shop-tickets");
}

// Goes from the choice of opponent to the search, pays the stake, meets the bot and waits for the
// search screen to close without a touch.
TEST_F(ShopAppTest, TheWorldChoiceFindsTheServersBotAndTheSearchGivesWay) {
    startAsGuest();
    frame::models::GameModel& model = *root->gameModel();
    // The stake comes from the loaded saloon, not from a constant, so the test follows the
    // server's configuration. The guest must be able to cover it, or the search would end in the
    // out-of-coins alert instead.
    const std::int32_t stake = model.currentSaloon.get()->versusNoCooldownCoinsCost.get();
    ASSERT_GE(player().coins.get(), stake) << "a new guest cannot pay the first stake";
    const std::int32_t before = player().coins.get();
    open({{"panel", "ChallengeTypePanel"}});
    ASSERT_TRUE(runUntil([&] {
        auto entry = panel<screens::lobby::pvp::ChallengeTypePanel>("ChallengeTypePanel");
        // Requiring exactly two buttons also guards the index 1 used for the tap below.
        return entry && entry->view() != nullptr && entry->view()->btns().size() == 2;
    }));
    runFor(400);
    screenshot("pvp-entry");
    auto entry = panel<screens::lobby::pvp::ChallengeTypePanel>("ChallengeTypePanel");
    tap(*entry->view()->btns()[1]);
    ASSERT_TRUE(runUntil([&] {
        auto search = panel<screens::lobby::pvp::PvPPricePanel>("PvPPricePanel");
        return search && search->searchButton() != nullptr;
    })) << "the world choice did not open the search screen";
    auto search = panel<screens::lobby::pvp::PvPPricePanel>("PvPPricePanel");
    runFor(400);
    EXPECT_EQ(search->view().avatars()[0]->betText()->text(), std::to_string(stake));
    tap(*search->searchButton());
    // The panel is held in a local, so its phase is read from the same object on each turn and not
    // looked up again by name.
    ASSERT_TRUE(runUntil([&] {
        return search->phase() == screens::lobby::pvp::PvPPricePanel::Phase::Revealed;
    })) << "no opponent was found";
    EXPECT_FALSE(model.opponentName.get().empty());
    EXPECT_TRUE(model.isVirtual.get()) << "with no human waiting the server's bot plays";
    // Compared while the search screen is still open: the stake has already left the balance when
    // the opponent is revealed.
    EXPECT_EQ(player().coins.get(), before - stake) << "the stake was not paid";
    EXPECT_EQ(servers.commandCount("startGame"), 1u);
    runFor(1200);
    screenshot("pvp-search-revealed");
    ASSERT_TRUE(runUntil([&] { return panel<ui::panels::Panel>("PvPPricePanel") == nullptr; }))
        << "the search screen never gave way";
    // The search screen left by itself, and that must not reach the server as the player giving up
    // the search.
    EXPECT_EQ(servers.commandCount("cancelGame"), 0u);
}

// Opens the search screen directly, without the choice before it, and has the server refuse the
// start.
TEST_F(ShopAppTest, ARefusedStartGivesTheSearchScreenItsWayBack) {
    startAsGuest();
    server::game::Reply refusal;
    refusal.code = "error";
    refusal.data = "No table is free.";
    // The reply must be scripted before the search button is tapped, since that tap is what sends
    // startGame.
    servers.game->scriptReply("startGame", refusal);
    open({{"panel", "PvPPricePanel"}});
    ASSERT_TRUE(runUntil([&] {
        auto search = panel<screens::lobby::pvp::PvPPricePanel>("PvPPricePanel");
        return search && search->searchButton() != nullptr;
    }));
    runFor(400);
    auto search = panel<screens::lobby::pvp::PvPPricePanel>("PvPPricePanel");
    tap(*search->searchButton());
    ASSERT_TRUE(runUntil([&] { return panel<ui::panels::AlertPanel>("AlertPanel") != nullptr; }))
        << "the refusal was not shown";
    EXPECT_EQ(search->phase(), screens::lobby::pvp::PvPPricePanel::Phase::Ready)
        << "the screen kept searching after the refusal";
    // With the close button visible and the search button enabled, the player can either leave or
    // try again.
    EXPECT_TRUE(search->gpuView->closeBtn()->visible());
    EXPECT_TRUE(search->searchButton()->enable());
}

TEST_F(ShopAppTest, TooFewCoinsShowTheCoinShopAndStartNoSearch) {
    startAsGuest();
    // Set after startAsGuest, because the record loaded there brings its own balance. Ten coins do
    // not cover the stake.
    player().coins = 10;
    open({{"panel", "PvPPricePanel"}});
    ASSERT_TRUE(runUntil([&] {
        auto search = panel<screens::lobby::pvp::PvPPricePanel>("PvPPricePanel");
        return search && search->searchButton() != nullptr;
    }));
    runFor(400);
    screenshot("pvp-search-ready");
    tap(*panel<screens::lobby::pvp::PvPPricePanel>("PvPPricePanel")->searchButton());
    ASSERT_TRUE(runUntil([&] { return panel<ui::panels::AlertPanel>("AlertPanel") != nullptr; }));
    auto alert = panel<ui::panels::AlertPanel>("AlertPanel");
    // Alerts share one panel name, so the design is what tells this one from a refusal by the
    // server.
    EXPECT_EQ(alert->design(), "alert_outOfCoins");
    runFor(300);
    tap(*alert->view().buttons().front());
    ASSERT_TRUE(runUntil([&] { return panel<ui::panels::Panel>("PurchaseCoinsPanel") != nullptr; }))
        << "the out-of-coins alert did not lead to the coin shop";
    // A count of zero means little right after the tap, so two more seconds give a wrongly started
    // search time to reach the server.
    runFor(2000);
    EXPECT_EQ(servers.commandCount("startGame"), 0u) << "a search started without the stake";
}

// Puts the model in the state an online game leaves behind and shows the win and the loss panel in
// turn. Both names must give a PvPResultPanel.
TEST_F(ShopAppTest, BothResultPanelsShowTheRewardsAndTheRematchWindow) {
    startAsGuest();
    frame::models::GameModel& model = *root->gameModel();
    model.opponentName = std::string("Rex_Bot");
    model.opponentFbId = std::string();
    model.isVirtual = true;
    model.playerScore = 520;
    model.opponentScore = 310;
    model.lastGameSaloonId = model.currentSaloon.get()->id.get();
    // Leaves a gap of 40 between this value and the player's xp. It is set again at the end of
    // each pass, so the second panel starts from the same gap whatever the first one changed.
    model.currentGameXp = player().xp.get() - 40;
    for (const char* name : {"PvPResultPanel", "PvPLosePanel"}) {
        SCOPED_TRACE(name);
        // As online play does after a game: the lobby goes, then the result shows.
        UIEvent request =
            UIEvent::withNames(UIEvent::REMOVE_PANEL, {"SaloonsPanel"},
                               std::make_shared<UIEvent>(UIEvent::ADD_PANEL,
                                                         json{{"panel", name}, {"logout", false}}));
        root->core()->dispatchEvent(request);
        ASSERT_TRUE(runUntil([&] { return panel<ui::panels::Panel>(name) != nullptr; }));
        runFor(1500);
        // The coin change arrives when the panel has been open for 1.5 s, so the panel has to take
        // up a late value: 900 for the win, -500 for the loss.
        model.coinsDelta = std::string(name) == "PvPResultPanel" ? 900 : -500;
        runFor(100);
        auto result = panel<screens::shop::results::PvPResultPanel>(name);
        ASSERT_NE(result, nullptr);
        // The key is compared instead of the text, which depends on the language. It also shows
        // that the rematch window is still open, which the cancel count at the end relies on.
        EXPECT_EQ(result->statusTxt()->key(), "rematch_in_progress");
        screenshot(std::string("result-") + name);
        tap(*result->gpuView->closeBtn());
        ASSERT_TRUE(runUntil([&] { return panel<ui::panels::Panel>(name) == nullptr; }));
        model.currentGameXp = player().xp.get() - 40;
    }
    // One cancel for each of the two passes.
    EXPECT_EQ(servers.commandCount("cancelRematch"), 2u) << "closing inside the window cancels";
}

}  // namespace
