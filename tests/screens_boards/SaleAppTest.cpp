// The newcomer offer through the whole app: a player who bought nothing
// buys the package from the lobby's sale button once, the sandbox store
// sells it, the web API verifies it and the game server credits it once; a
// buyer's sale button leads to the ticket shop instead.
#include "BoardsAppFixture.h"

#include "frame/core/events/WorldEvent.h"
#include "frame/vos/LaunchParams.h"
#include "frame/vos/PlayerVO.h"
#include "screens/lobby/GpuSalonView.h"
#include "screens/lobby/SaloonsPanel.h"
#include "screens/shop/promo/PromotionPanel.h"
#include "screens/shop/sale/SalePanel.h"
#include "server/web/WebLedger.h"

namespace boardsapp {
namespace {

using screens::shop::sale::SalePanel;

class SaleApp : public BoardsAppFixture {
protected:
    SaleApp() : BoardsAppFixture(ServerOptions{true, true}) {}

    // The panel is looked up again on each call, and the reference points into that panel, which
    // the local pointer stops holding on return. Use it within the same statement, as the taps
    // below do.
    screens::lobby::GpuSalonView& lobbyView() {
        auto lobby = live<screens::lobby::SaloonsPanel>("SaloonsPanel");
        EXPECT_NE(lobby, nullptr);
        return *lobby->view().gpuView();
    }
    // This reads through the model each time, so a check made after a reload sees the record the
    // model holds then, not one kept from before.
    frame::vos::PlayerVO& player() { return *model().player.get(); }
};

TEST_F(SaleApp, ANonBuyersSaleButtonSellsTheNewcomerPackageOnce) {
    startAsGuestToLobby();
    // The offer's price text is later compared with the store's, so the products have to be loaded
    // first.
    ASSERT_TRUE(runUntil([&] { return root->products()->productsLoaded(); }));
    // The lobby offers the package by itself first; the player closes it.
    ASSERT_TRUE(runUntil([&] { return live<SalePanel>("SalePanel") != nullptr; }))
        << "a returning non-buyer got no newcomer offer";
    runFor(400);
    tap(*live<SalePanel>("SalePanel")->gpuView->closeBtn());
    ASSERT_TRUE(runUntil([&] { return live("SalePanel") == nullptr; }));
    runFor(1200);  // the lobby's click lock

    // The balances are read after the first offer is closed and just before the purchase, so the
    // checks below test the amounts added, whatever the guest started with.
    const std::int32_t coins = player().coins.get();
    const std::int32_t cash = player().cash.get();
    tap(*lobbyView().slBtn);
    ASSERT_TRUE(runUntil([&] { return live<SalePanel>("SalePanel") != nullptr; }))
        << "the sale button did not open the offer";
    runFor(400);
    // The pointer is fetched anew because the offer closed above was a different panel.
    auto sale = live<SalePanel>("SalePanel");
    EXPECT_EQ(sale->view()->ticketsText()->text(), "3");
    EXPECT_EQ(sale->view()->coinsText()->text(), "7000");
    // Only the digits are searched for, so a currency sign or other text around the price does not
    // matter.
    EXPECT_NE(sale->view()->priceText()->text().find("2.99"), std::string::npos)
        << "the price is not the store's: " << sale->view()->priceText()->text();
    screenshot("boards-sale-offer");

    tap(*sale->view()->buyButton());
    // The wait ends when the tickets change, and the coins are then checked with no further wait,
    // so both balances have to arrive together.
    ASSERT_TRUE(runUntil([&] { return player().cash.get() != cash; }))
        << "the purchase never reached the player's record";
    EXPECT_EQ(player().cash.get(), cash + 3);
    EXPECT_EQ(player().coins.get(), coins + 7000);
    // One count for each stage, from keeping the data through verification to the sale, shows a
    // repeated step even where the balance comes out right.
    EXPECT_EQ(servers.commandCount("storeUserData"), 1u);
    EXPECT_EQ(servers.webCalls("/verifyAndroidPayments"), 1u) << "not verified exactly once";
    EXPECT_EQ(servers.store->soldCount(), 1u);
    ASSERT_TRUE(runUntil([&] { return live("SalePanel") == nullptr; }))
        << "the offer stayed after the purchase";
    EXPECT_FALSE(model().launchParams.get()->introPackageOn);
    EXPECT_TRUE(runUntil([&] { return live("PromotionPanel") != nullptr; }))
        << "no cross-promotion followed the purchase";

    // A later reload brings no second credit.
    bool reloaded = false;
    // The callback marks the end of the reload. Without waiting for it, the balance check could
    // run on the old record and pass too early.
    frame::core::events::WorldEvent reload(frame::core::events::WorldEvent::GET_DB_INFO, {},
                                           [&reloaded] { reloaded = true; });
    root->core()->dispatchEvent(reload);
    ASSERT_TRUE(runUntil([&] { return reloaded; }));
    // The comparison is still with the balance before the purchase: 10 tickets have become 13 and
    // must stay 13, while a second credit would make 16.
    EXPECT_EQ(player().cash.get(), cash + 3) << "the package was credited twice";

    // The offer is off: the sale button now opens the ticket shop.
    frame::core::events::UIEvent close = frame::core::events::UIEvent::withNames(
        frame::core::events::UIEvent::REMOVE_PANEL, {"PromotionPanel"});
    root->core()->dispatchEvent(close);
    ASSERT_TRUE(runUntil([&] { return live("PromotionPanel") == nullptr; }));
    runFor(1200);
    tap(*lobbyView().slBtn);
    EXPECT_TRUE(runUntil([&] { return live("PurchaseCashPanel") != nullptr; }));
    EXPECT_EQ(live("SalePanel"), nullptr);
}

TEST_F(SaleApp, ABuyersSaleButtonOpensTheTicketShopAndNoOfferComesByItself) {
    {
        // The ledger is opened on the game server's own player database, so the login below finds
        // the order. The block drops the ledger before the app starts.
        auto ledger = server::web::WebLedger::open(servers.game->players()->handle());
        ASSERT_NE(ledger, nullptr);
        // This has to come before the login, and the result must be Credited: a refused order
        // would leave the guest a non-buyer and the checks below would test the wrong case.
        ASSERT_EQ(ledger->recordPurchase({"earlier-order-1", RETURNING_GUEST, "1005", "Android"},
                                         NOW - 86400),
                  server::web::PurchaseResult::Credited);
    }
    startAsGuestToLobby();
    ASSERT_TRUE(model().launchParams.get()->isBuyer);
    EXPECT_FALSE(model().launchParams.get()->introPackageOn);
    // A panel that must not appear cannot be waited for, as a wait for its absence would succeed
    // at once. A fixed time gives the offer its chance to come.
    runFor(2500);
    EXPECT_EQ(live("SalePanel"), nullptr) << "a buyer was offered the newcomer package";
    tap(*lobbyView().slBtn);
    EXPECT_TRUE(runUntil([&] { return live("PurchaseCashPanel") != nullptr; }));
    EXPECT_EQ(live("SalePanel"), nullptr);
}

}  // namespace
}  // namespace boardsapp
