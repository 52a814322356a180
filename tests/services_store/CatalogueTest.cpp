// The catalogue from the configuration, billing set-up and price loading per platform.
#include <cmath>

#include "services_store/StoreFixture.h"

namespace services_store_test {
namespace {

using platform::native::billing::PurchaseState;

class CatalogueTest : public StoreFixture {};

// The product list keeps a fixed order: five ticket products, the offer 4000, then five coin
// products, 11 in all. Configuring twice must leave it at 11.
TEST_F(CatalogueTest, ConfigurationListsTicketsThenOfferThenCoinsOnce) {
    makeModel("Android");
    configure();
    configure();  // a second configuration with the same lists
    std::vector<std::string> ids;
    for (const auto& product : model->products()) {
        ids.push_back(product->id);
        // The store's id is the configured id behind the app's prefix, so 1005 becomes
        // com.tarnwell.zivavozuraz.1005. Store answers are matched by this longer form.
        EXPECT_EQ(product->platformId, "com.tarnwell.zivavozuraz." + product->id);
        EXPECT_FALSE(product->active) << product->id << " active before any store answer";
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"2005", "2004", "2003", "2002", "2001", "4000", "1005",
                                             "1004", "1003", "1002", "1001"}));
    EXPECT_EQ(model->cashProducts().size(), 5u);
    EXPECT_EQ(model->coinsProducts().size(), 5u);
    EXPECT_EQ(model->coinsProducts().front()->award, 1000);

    // Adding an id that is already listed is ignored as a whole. The price stays at 0.99 and does
    // not become 9.99.
    model->addProduct("1005", "coins", 1, "9.99");
    EXPECT_EQ(model->getProductById("1005")->priceDisplay, "0.99")
        << "a later configuration changed a product";
    EXPECT_EQ(model->getProductById("9999"), nullptr);
}

// On a platform without billing, none of the three calls may reach the service. The products keep
// their configured prices and stay inactive.
TEST_F(CatalogueTest, OtherOsReachesNoBillingAndKeepsConfigurationPrices) {
    makeModel("OtherOS");
    configure();
    model->startPaymentsProvider();
    model->loadMobileProducts();
    model->purchaseProduct("1005");
    billing.deliver();
    EXPECT_TRUE(billing.setups.empty());
    EXPECT_TRUE(billing.productQueries.empty());
    EXPECT_TRUE(billing.purchasesStarted.empty());
    EXPECT_EQ(model->getProductById("1005")->priceDisplay, "0.99");
    EXPECT_FALSE(model->getProductById("1005")->active);
    // The shop waits for a payment event after every purchase attempt.
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"paymentFailed"}));
}

// Unsupported billing is a quiet state: the model stays not ready, without a failure notice or an
// alert.
TEST_F(CatalogueTest, UnsupportedBillingNeverSetsUpAndRaisesNothing) {
    makeModel("Android");
    configure();
    billing.supported = false;
    model->startPaymentsProvider();
    billing.deliver();
    EXPECT_TRUE(billing.setups.empty());
    EXPECT_FALSE(model->paymentsServiceReady());
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(alerts.empty());
}

// Walks through set-up failing, being repeated and succeeding. The model itself does not try
// again; the next call of startPaymentsProvider does.
TEST_F(CatalogueTest, FailedSetUpIsTriedAgainByTheNextConfigurationWithOneListener) {
    makeModel("Android");
    configure();
    billing.setupSucceeds = false;
    model->startPaymentsProvider();
    // The answer to the first set-up is still queued, so this call must see it as running and add
    // no second one. That is why one set-up is counted after the delivery.
    model->startPaymentsProvider();  // while the first set-up runs
    billing.deliver();
    EXPECT_EQ(billing.setups.size(), 1u);
    EXPECT_FALSE(model->paymentsServiceReady());
    EXPECT_TRUE(notices.empty());

    billing.setupSucceeds = true;
    // The store is stocked before the second set-up because success leads straight on to loading
    // the products.
    stockStore();
    model->startPaymentsProvider();
    billing.deliver();
    EXPECT_TRUE(model->paymentsServiceReady());
    EXPECT_EQ(billing.setups.back(), std::optional<std::string>("public-key-setting"));
    // Once the model is ready, a further call does nothing, so the count stays at the failed
    // set-up plus the successful one.
    model->startPaymentsProvider();
    EXPECT_EQ(billing.setups.size(), 2u) << "set up again once ready";
    EXPECT_EQ(billing.listenerSets, 2);
}

// Checks how store prices replace the configured ones, and that an iOS load counts as finished
// whatever number of products it returns.
TEST_F(CatalogueTest, IosAppliesStorePricesAndRaisesLoadedEvenWithNoProducts) {
    makeModel("iOS");
    configure();
    billing.products = {{"com.tarnwell.zivavozuraz.1005", 0.99, "$0.99"},
                        {"com.tarnwell.zivavozuraz.2005", 1.99, "1,99 EUR"}};
    model->startPaymentsProvider();
    EXPECT_EQ(billing.setups.front(), std::nullopt) << "iOS set-up takes no key";
    billing.deliver();
    // Owned purchases are not asked for on iOS, in contrast to Android, where set-up leads to one
    // such query.
    EXPECT_EQ(billing.purchaseQueries, 0);
    auto coins = model->getProductById("1005");
    EXPECT_TRUE(coins->active);
    EXPECT_EQ(coins->priceDisplay, "$0.99");
    EXPECT_DOUBLE_EQ(coins->price, 0.99);
    // The currency is whatever is left of the display text beside the number, and its side is
    // remembered: $0.99 gives $ in front, 1,99 EUR gives EUR behind. The numeric price comes from
    // the store's own number.
    EXPECT_EQ(coins->currency, "$");
    EXPECT_TRUE(coins->isCurrencyBeforePrice);
    auto tickets = model->getProductById("2005");
    EXPECT_EQ(tickets->currency, "EUR");
    EXPECT_FALSE(tickets->isCurrencyBeforePrice);
    // The store named only two products, so one that is missing from its answer stays inactive.
    EXPECT_FALSE(model->getProductById("1004")->active);
    EXPECT_TRUE(model->productsLoaded());
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"productsLoaded"}));

    // A later answer replaces the earlier one completely: a product that the store no longer lists
    // loses its active mark.
    billing.products.clear();
    notices.clear();
    model->loadMobileProducts();
    billing.deliver();
    EXPECT_FALSE(model->getProductById("1005")->active);
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"productsLoaded"}))
        << "an empty iOS product list must still count as loaded";
}

// A failed price request on iOS is repeated by a timer and kept from the player: no notice, record
// or alert.
TEST_F(CatalogueTest, IosPriceFailureRetriesAfterOneSecondWithoutNotice) {
    makeModel("iOS");
    configure();
    stockStore();
    billing.productsFail = true;
    model->startPaymentsProvider();
    billing.deliver();
    // Between the failure and the retry no request is under way, so pending is false and does not
    // block another load.
    EXPECT_FALSE(model->productsPending());
    EXPECT_EQ(billing.productQueries.size(), 1u);
    // Steps to 999 ms and then 1 ms further, so that the retry is shown to come at exactly 1000
    // ms.
    clock.advance(999);
    timers.runDue(clock.nowMs());
    EXPECT_EQ(billing.productQueries.size(), 1u) << "retried before 1000 ms";
    billing.productsFail = false;
    clock.advance(1);
    timers.runDue(clock.nowMs());
    EXPECT_TRUE(model->productsPending());
    billing.deliver();
    EXPECT_TRUE(model->productsLoaded());
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(alerts.empty());
}

// On Android an answer without usable products does not count as loaded and raises no notice. It
// must also clear the pending mark, or the later load would be taken for a repeat and skipped.
TEST_F(CatalogueTest, AndroidWithoutActiveProductsStaysUnloadedAndQueriesAgain) {
    makeModel("Android");
    configure();
    model->startPaymentsProvider();
    billing.deliver();
    EXPECT_EQ(billing.purchaseQueries, 1);
    EXPECT_FALSE(model->productsLoaded());
    EXPECT_FALSE(model->productsPending());
    EXPECT_TRUE(notices.empty());

    stockStore();
    model->loadMobileProducts();
    // The request is pending from the call until its answer is delivered, which is when loaded
    // becomes true.
    EXPECT_TRUE(model->productsPending());
    billing.deliver();
    EXPECT_TRUE(model->productsLoaded());
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"productsLoaded"}));
}

// In contrast to iOS, a failure on Android is told to the player and the log and is not repeated
// by a timer. One failure gives one notice, one record and one alert.
TEST_F(CatalogueTest, AndroidPriceFailureReportsOnceWithLogAndAlert) {
    makeModel("Android");
    configure();
    billing.productsFail = true;
    model->startPaymentsProvider();
    billing.deliver();
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"productsFailed"}));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["type"], "IAB Products Failed");
    EXPECT_TRUE(records[0].contains("errorData"));
    EXPECT_EQ(alertMessages(), (std::vector<std::string>{ProductsModel::PRODUCTS_ERROR_TEXT}));
    EXPECT_EQ(alerts[0]["title"]["key"], "admin_message_title");
    EXPECT_EQ(alerts[0]["buttons"], json::array({"ok"}));
    EXPECT_EQ(alerts[0]["design"], "alert");
    // Well past the 1000 ms after which iOS would have asked again; the query count must still be
    // 1.
    clock.advance(5000);
    timers.runDue(clock.nowMs());
    EXPECT_EQ(billing.productQueries.size(), 1u) << "Android retried by itself";
}

// Ownership comes from the store's list of purchases, matched by the store's id. A purchase that
// fits no product is passed over without disturbing the others.
TEST_F(CatalogueTest, AndroidOwnedPurchasesMarkTheirProductsOwned) {
    makeModel("Android");
    configure();
    stockStore();
    billing.ownedPurchases = {
        FakeBilling::purchasedRecord("com.tarnwell.zivavozuraz.1004", "GPA.old-1"),
        FakeBilling::purchasedRecord("com.tarnwell.zivavozuraz.unknown", "GPA.old-2")};
    model->startPaymentsProvider();
    billing.deliver();
    EXPECT_TRUE(model->getProductById("1004")->owned);
    EXPECT_FALSE(model->getProductById("1005")->owned);

    // Without the owned-purchases answer nothing is owned.
    makeModel("Android");
    configure();
    // Only the question about owned purchases fails now. The products are still loaded, so a shop
    // can open, but none is marked as owned.
    billing.purchasesFail = true;
    model->startPaymentsProvider();
    billing.deliver();
    EXPECT_TRUE(model->productsLoaded());
    for (const auto& product : model->products()) {
        EXPECT_FALSE(product->owned) << product->id;
    }
}

// The event takes its two values from loosely typed data and offers them as text, with an empty
// string for each one that is missing.
TEST(ProductEventTest, CopiesProductIdAndFailureCodeAsText) {
    ProductEvent refused(ProductEvent::PAYMENT_FAILED,
                         {{"productId", "1005"}, {"failureCode", 801}});
    EXPECT_EQ(refused.productId, "1005");
    EXPECT_EQ(refused.failureCode, "801");
    EXPECT_FALSE(refused.bubbles());
    ProductEvent plain(ProductEvent::PAYMENT_FAILED);
    EXPECT_EQ(plain.productId, "");
    EXPECT_EQ(plain.failureCode, "");
    // A code that arrives as a floating-point number must give the same text as an integer, 801
    // and not 801.0, so that listeners can compare it.
    ProductEvent real(ProductEvent::PAYMENT_FAILED, {{"failureCode", 801.0}});
    EXPECT_EQ(real.failureCode, "801");
}

// The record's fields are copied by name, and a name the product does not have is ignored.
TEST(ProductVOTest, CopiesMatchingFieldsOfARecord) {
    services::store::ProductVO product(
        json{{"id", "1003"}, {"award", 8000}, {"active", true}, {"unknown", 1}});
    EXPECT_EQ(product.id, "1003");
    EXPECT_EQ(product.award, 8000);
    EXPECT_TRUE(product.active);
    // A display text without digits gives no number to read. The price must still be finite, since
    // a NaN would spread through later sums and comparisons.
    product.priceDisplay = "free";
    product.updatePrice();
    EXPECT_TRUE(std::isfinite(product.price));
}

}  // namespace
}  // namespace services_store_test
