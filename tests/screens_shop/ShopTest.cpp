// The coin and ticket shops: their rows from the store's products, and the
// purchase chain of game-server store, store model, payment event, record
// reload and success callback.
#include <gtest/gtest.h>

#include "frame/core/events/WorldEvent.h"
#include "platform/native/billing/FakeBilling.h"
#include "screens/shop/store/PurchaseCashPanel.h"
#include "screens/shop/store/PurchaseCoinsPanel.h"
#include "services/store/ProductEvent.h"
#include "services/store/ProductsModel.h"
#include "support/ScreensFixture.h"

namespace {

using frame::core::events::WorldEvent;
using screens::shop::store::PurchaseCashPanel;
using screens::shop::store::PurchaseCoinsPanel;
using screens::shop::store::PurchasePanel;
using services::store::ProductEvent;

// Drives the shops against a real ProductsModel with fake billing. The tests play the other
// parties themselves: answerStore gives the game server's answer, pay raises the payment's
// outcome, and the reload's callback is run by hand, so each stage of a purchase can be checked
// before the next begins.
class ShopTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        services::store::StorePorts ports;
        ports.dispatcher = core.get();
        ports.billing = &billing;
        ports.platform = [] { return std::string("Android"); };
        ports.storePublicKey = [] { return std::string("key"); };
        ports.userId = [] { return std::string("10001"); };
        // The model works with the dispatcher and the fake through plain pointers, so both have to
        // outlive it.
        store = std::make_unique<services::store::ProductsModel>(std::move(ports));
        store->addProduct("1005", "coins", 1000, "1.99");
        store->addProduct("1004", "coins", 3000, "4.99");
        // The fraction is deliberate input for the row's text, which is expected to read 7000.
        store->addProduct("1003", "coins", 7000.4, "9.99");
        store->addProduct("2005", "cash", 10, "0.99");
        store->addProduct("2004", "cash", 25, "1.99");
        // The provider is started and the fake's answers are delivered before the active flags are
        // set by hand, so nothing delivered here can change the flags afterwards.
        store->startPaymentsProvider();
        billing.deliver();
        // 1004 and 2004 are left out, so each shop has a package that is shown but cannot be
        // bought.
        for (const char* id : {"1005", "1003", "2005"}) {
            store->getProductById(id)->active = true;
        }
        // The watched events are collected for raisedOf. Their callbacks wait until a test runs
        // them.
        watch({WorldEvent::STORE_USER_DATA, WorldEvent::GET_DB_INFO, WorldEvent::PERSIST_DATA});
    }
    void TearDown() override {
        // The order matters: the panels were built on a reference to the store, so they are
        // removed and the deferred work is flushed before the store goes. The base is torn down
        // last because the store points at its dispatcher.
        removeAll();
        stage.flushDeferred();
        store.reset();
        ScreensFixture::TearDown();
    }

    // The first callback counts successes and the second counts failures. The 0.4 s let the panel
    // open before a test touches it.
    std::shared_ptr<PurchaseCoinsPanel> openCoins() {
        auto shop = std::make_shared<PurchaseCoinsPanel>(
            *store, [this] { ++successes; }, [this] { ++failures; });
        open(shop);
        advance(0.4);
        return shop;
    }
    // An empty product id sends a null payload, which stands for a payment that does not name its
    // product.
    void pay(const char* type, const std::string& productId) {
        ProductEvent event(type, productId.empty() ? nlohmann::json(nullptr)
                                                   : nlohmann::json{{"productId", productId}});
        core->dispatchEvent(event);
    }
    // Answers the latest store request. Events stay recorded after their shop has closed, so this
    // also serves for answers that come too late.
    void answerStore() {
        auto stores = raisedOf(WorldEvent::STORE_USER_DATA);
        ASSERT_FALSE(stores.empty()) << "the shop never asked the game server to store the data";
        stores.back().callback();
    }

    // Declared before the store, so it is destroyed after it.
    platform::native::billing::FakeBilling billing;
    std::unique_ptr<services::store::ProductsModel> store;
    int successes = 0;
    int failures = 0;
};

// The rows follow the order in which the products were added, and a package that is not active
// keeps its row with Buy disabled.
TEST_F(ShopTest, RowsShowEveryCoinPackageWithItsPriceAndOnlyListedOnesBuy) {
    auto shop = openCoins();
    const auto& lots = shop->view().lots();
    ASSERT_EQ(lots.size(), 3u) << "one row per coin package, tickets left out";
    const struct {
        const char* amount;
        const char* price;
        bool buys;
    } expected[] = {{"1000", "1.99", true}, {"3000", "4.99", false}, {"7000", "9.99", true}};
    for (size_t i = 0; i < lots.size(); ++i) {
        EXPECT_EQ(lots[i]->amountText()->text(), expected[i].amount) << "row " << i;
        EXPECT_EQ(lots[i]->priceText()->text(), expected[i].price) << "row " << i;
        EXPECT_EQ(lots[i]->buyButton()->enable(), expected[i].buys) << "row " << i;
        // Rows are 93 apart from 150 on, so the three stand at 150, 243 and 336.
        EXPECT_FLOAT_EQ(lots[i]->y(), 150 + 93 * static_cast<float>(i));
    }
    EXPECT_EQ(shop->gpuView->closeBtn() != nullptr, true);
    // Opening the shop asks once for the data to be persisted, not once per row.
    EXPECT_EQ(raisedOf(WorldEvent::PERSIST_DATA).size(), 1u);
}

TEST_F(ShopTest, AnEmptyCatalogueShowsTheShopWithoutRows) {
    services::store::StorePorts ports;
    ports.dispatcher = core.get();
    ports.platform = [] { return std::string("Android"); };
    ports.userId = [] { return std::string("10001"); };
    ports.storePublicKey = [] { return std::string("key"); };
    // This model gets no products and no billing port, and its payments provider is not started.
    auto empty = std::make_unique<services::store::ProductsModel>(std::move(ports));
    auto shop = std::make_shared<PurchaseCashPanel>(*empty);
    open(shop);
    advance(0.4);
    EXPECT_TRUE(shop->view().lots().empty());
    EXPECT_NE(shop->view().iconStrip(), nullptr);
    ASSERT_NE(shop->gpuView->closeBtn(), nullptr);
    EXPECT_TRUE(shop->gpuView->closeBtn()->visible());
    // The panel refers to the local model, which ends with this test, so it cannot be left for
    // TearDown to remove.
    removeAll();
}

// Walks the whole chain and checks at each link that the next has not started early: store
// request, billing, payment, reload, callback.
TEST_F(ShopTest, APurchaseStoresBuysReloadsAndThenCallsBackOnce) {
    auto shop = openCoins();
    tap(*shop->view().lots()[0]->buyButton());
    EXPECT_TRUE(shop->isPurchasing());
    EXPECT_FALSE(shop->gpuView->closeBtn()->visible()) << "the close button shows mid-purchase";
    for (const auto& lot : shop->view().lots()) {
        EXPECT_FALSE(lot->buyButton()->enable()) << "a row stayed unlocked";
    }
    EXPECT_TRUE(billing.purchasesStarted.empty()) << "bought before the game server stored";
    answerStore();
    ASSERT_EQ(billing.purchasesStarted.size(), 1u);
    // Billing knows the package by the platform prefix followed by the product id.
    EXPECT_EQ(billing.purchasesStarted[0],
              std::string(services::store::ProductsModel::PLATFORM_ID_PREFIX) + "1005");

    pay(ProductEvent::PAYMENT_SUCCESS, "1005");
    auto reloads = raisedOf(WorldEvent::GET_DB_INFO);
    ASSERT_EQ(reloads.size(), 1u) << "the record was not reloaded";
    EXPECT_EQ(successes, 0) << "the success callback ran before the record was reloaded";
    // The reload's answer is what releases the success callback, so the caller finds the new
    // balance when it runs.
    reloads[0].callback();
    EXPECT_EQ(successes, 1);
    advance(0.5);
    EXPECT_EQ(live("PurchaseCoinsPanel"), nullptr) << "the shop stayed open after the purchase";
    // A second success event (another shop's) changes nothing here.
    pay(ProductEvent::PAYMENT_SUCCESS, "1005");
    EXPECT_EQ(raisedOf(WorldEvent::GET_DB_INFO).size(), 1u);
    EXPECT_EQ(failures, 0);
}

// A success that names no product is handled like a failure: the shop unlocks, stays open and
// reports no success.
TEST_F(ShopTest, AFailedOrUnnamedPaymentUnlocksAndTheShopStays) {
    for (const std::string& outcome :
         {std::string(ProductEvent::PAYMENT_FAILED), std::string(ProductEvent::PAYMENT_SUCCESS)}) {
        SCOPED_TRACE(outcome);
        auto shop = openCoins();
        tap(*shop->view().lots()[2]->buyButton());
        answerStore();
        pay(outcome.c_str(), "");
        EXPECT_FALSE(shop->isPurchasing());
        EXPECT_TRUE(shop->gpuView->closeBtn()->visible());
        // Unlocking gives each row its own state back instead of enabling them all: 1005 can be
        // bought again, 1004 still cannot.
        EXPECT_TRUE(shop->view().lots()[0]->buyButton()->enable());
        EXPECT_FALSE(shop->view().lots()[1]->buyButton()->enable())
            << "an unlisted product became buyable after the unlock";
        advance(0.5);
        EXPECT_NE(live("PurchaseCoinsPanel"), nullptr);
        EXPECT_EQ(successes, 0);
        removeAll();
        advance(1.1);
    }
}

TEST_F(ShopTest, AStoreRequestThatNeverAnswersUnlocksAndALateAnswerStillBuys) {
    auto shop = openCoins();
    tap(*shop->view().lots()[0]->buyButton());
    // The extra 0.1 s puts the clock just past the limit.
    advance(PurchasePanel::PAYMENT_TIMEOUT + 0.1);
    EXPECT_FALSE(shop->isPurchasing()) << "the shop stayed locked without an answer";
    EXPECT_TRUE(shop->gpuView->closeBtn()->visible());
    // The game server kept the data after all: the press still buys, and the
    // shop locks again until the payment's outcome.
    answerStore();
    EXPECT_EQ(billing.purchasesStarted.size(), 1u) << "a late answer was dropped";
    EXPECT_TRUE(shop->isPurchasing());
    EXPECT_FALSE(shop->gpuView->closeBtn()->visible());
    EXPECT_FALSE(shop->view().lots()[0]->buyButton()->enable());
    pay(ProductEvent::PAYMENT_SUCCESS, "1005");
    EXPECT_EQ(raisedOf(WorldEvent::GET_DB_INFO).size(), 1u) << "the balance was not reloaded";
}

// The time-out unlocks the rows, which makes a second press possible while the first request is
// still unanswered. The second press makes the first one's answer stale.
TEST_F(ShopTest, OnlyTheAnswerToTheLatestBuyPressStartsAPurchase) {
    auto shop = openCoins();
    tap(*shop->view().lots()[0]->buyButton());
    advance(PurchasePanel::PAYMENT_TIMEOUT + 0.1);
    advance(1.1);  // past the button's second-tap guard
    tap(*shop->view().lots()[2]->buyButton());
    auto stores = raisedOf(WorldEvent::STORE_USER_DATA);
    ASSERT_EQ(stores.size(), 2u);
    // The older request is answered first, at a moment when the newer one is still waiting, so
    // buying on just any answer would show here.
    stores.front().callback();
    EXPECT_TRUE(billing.purchasesStarted.empty()) << "the earlier press's answer bought";
    stores.back().callback();
    EXPECT_EQ(billing.purchasesStarted.size(), 1u);
}

TEST_F(ShopTest, AShopClosedAfterTheTimeOutBuysNothingOnALateAnswer) {
    auto shop = openCoins();
    tap(*shop->view().lots()[0]->buyButton());
    advance(PurchasePanel::PAYMENT_TIMEOUT + 0.1);
    tap(*shop->gpuView->closeBtn());
    // No time has passed since the tap, so closing must drop the pending press at once and not
    // when the panel has finished leaving.
    answerStore();
    EXPECT_TRUE(billing.purchasesStarted.empty());
}

TEST_F(ShopTest, TheCloseButtonRunsTheFailCallbackAndClosesTheShop) {
    auto shop = openCoins();
    tap(*shop->gpuView->closeBtn());
    // The callback is counted before the clock moves, so it does not wait for the panel to leave.
    EXPECT_EQ(failures, 1);
    advance(0.5);
    EXPECT_EQ(live("PurchaseCoinsPanel"), nullptr);
    EXPECT_EQ(successes, 0);
}

TEST_F(ShopTest, AShopRemovedMidPurchaseIgnoresTheLateAnswers) {
    auto shop = openCoins();
    tap(*shop->view().lots()[0]->buyButton());
    removeAll();
    stage.flushDeferred();
    // Gives up the test's own reference, so the late answer, the payment event and the time-out
    // cannot count on the panel still being there.
    shop.reset();
    answerStore();
    pay(ProductEvent::PAYMENT_SUCCESS, "1005");
    advance(PurchasePanel::PAYMENT_TIMEOUT + 1);
    EXPECT_TRUE(billing.purchasesStarted.empty());
    EXPECT_TRUE(raisedOf(WorldEvent::GET_DB_INFO).empty());
    EXPECT_EQ(successes, 0);
}

TEST_F(ShopTest, TheTicketShopListsTicketPackages) {
    auto shop = std::make_shared<PurchaseCashPanel>(*store);
    open(shop);
    advance(0.4);
    ASSERT_EQ(shop->view().lots().size(), 2u);
    EXPECT_EQ(shop->view().lots()[0]->amountText()->text(), "10");
    EXPECT_EQ(shop->view().asset(), "buyCash");
    // Row 0 is 2005, which is active, so its Buy is enabled. The shop is locked from the press on,
    // before the store request is answered.
    tap(*shop->view().lots()[0]->rowArea());
    EXPECT_TRUE(shop->isPurchasing()) << "a touch on the row did not press Buy";
}

}  // namespace
