// The newcomer offer on the null renderer and a manual clock with a fake
// store: the package it shows, the purchase chain and its outcomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/core/events/WorldEvent.h"
#include "frame/vos/LaunchParams.h"
#include "screens/shop/sale/SalePanel.h"
#include "services/store/ProductEvent.h"
#include "ui/UiFixture.h"

namespace {

using frame::core::events::WorldEvent;
using screens::shop::sale::SalePanel;
using services::store::ProductEvent;

// The store only takes notes and raises no payment event, so a purchase stays pending until a test
// reports its outcome through pay().
class FakeStore final : public screens::shop::sale::SaleStore {
public:
    // Only the package's own id has a price. A request for another id gets an empty text, which
    // the price checks would catch.
    std::string priceDisplay(const std::string& id) const override {
        return id == "4000" ? price : std::string();
    }
    void purchaseProduct(const std::string& id) override { bought.push_back(id); }
    void loadProductsIfNeeded() override { ++loads; }
    std::string price = "$2.99";
    std::vector<std::string> bought;
    int loads = 0;
};

class SaleTest : public uitest::UiFixture {
protected:
    // The launch parameters are in the model before a test opens the offer, and tests change them
    // through the same shared object.
    void SetUp() override {
        uitest::UiFixture::SetUp();
        params = std::make_shared<frame::vos::LaunchParams>();
        params->introPackageOn = true;
        core->gameModel()->launchParams = params;
        // This listener plays the server. It answers inside the dispatch, so the purchase chain
        // runs on within the click; with answerOk off, the request is counted but its callback
        // never runs.
        subscriptions.add(
            core->listen(WorldEvent::STORE_USER_DATA, [this](platform::mvc::Event& event) {
                ++storeUserData;
                if (answerOk && event.callback) {
                    event.callback();
                }
            }));
        // STORE_USER_DATA is counted above and not recorded here, so the exact lists that the
        // tests compare hold just these two types.
        for (const char* type : {WorldEvent::GET_DB_INFO, WorldEvent::PERSIST_DATA}) {
            record(type);
        }
    }
    // The half second lets the opening zoom finish. The panel keeps a function that reads the
    // fixture's promotionReady, so the fixture has to outlive it.
    std::shared_ptr<SalePanel> openOffer() {
        auto panel = std::make_shared<SalePanel>(
            store, [this] { return promotionReady; }, platform::gpu::Point{900, 700});
        open(panel);
        advance(0.5);
        return panel;
    }
    // The event is dispatched directly, as if the store had reported it, and the half second then
    // lets a closing offer leave the screen before the test looks for it.
    void pay(const char* type, const nlohmann::json& data) {
        ProductEvent event(type, data);
        core->dispatchEvent(event);
        advance(0.5);
    }

    FakeStore store;
    std::shared_ptr<frame::vos::LaunchParams> params;
    int storeUserData = 0;
    bool answerOk = true;
    bool promotionReady = false;
};

TEST_F(SaleTest, WithoutAPackageParameterTheOfferShowsTheDefaultAndTheStoresPrice) {
    auto offer = openOffer();
    EXPECT_EQ(store.loads, 1);
    EXPECT_EQ(offer->view()->ticketsText()->text(), "3");
    EXPECT_EQ(offer->view()->coinsText()->text(), "7000");
    EXPECT_EQ(offer->view()->priceText()->text(), "$2.99") << "never the built-in 1.99";
    // Comparing the whole list also shows that merely opening the offer asks for no reload.
    EXPECT_EQ(recorded, (std::vector<std::string>{WorldEvent::PERSIST_DATA}));
    EXPECT_FLOAT_EQ(offer->gpuView->scaleX(), 1) << "zoomed in";
}

TEST_F(SaleTest, ThePackageParameterIsReadOncePerRun) {
    // The first two values are the tickets, 5, and the coins, 12000. The prices in the last two
    // are not shown: the text stays the store's $2.99.
    params->newcomersPackage = "5,12000,19.99,4.99";
    auto offer = openOffer();
    EXPECT_EQ(offer->view()->ticketsText()->text(), "5");
    EXPECT_EQ(offer->view()->coinsText()->text(), "12000");
    EXPECT_EQ(offer->view()->priceText()->text(), "$2.99");
    offer->onClick("close");
    advance(0.5);
    // The changed parameter would give 1 ticket if it were read again, so the 5 below shows that
    // the second panel uses the values of the first reading.
    params->newcomersPackage = "1,1,1,1";
    auto again = openOffer();
    EXPECT_EQ(again->view()->ticketsText()->text(), "5");
}

TEST_F(SaleTest, AVerifiedPurchaseReloadsTheRecordSwitchesTheOfferOffAndCloses) {
    auto offer = openOffer();
    // One click runs the chain: the request to keep the data, its immediate answer, then the
    // purchase. No time has to pass before the checks.
    offer->onClick("buy_now");
    EXPECT_EQ(storeUserData, 1);
    EXPECT_EQ(store.bought, (std::vector<std::string>{"4000"}));
    // While the payment is pending, the offer can be neither bought again nor closed.
    EXPECT_FALSE(offer->view()->buyButton()->touchable());
    EXPECT_FALSE(offer->gpuView->closeBtn()->visible());
    pay(ProductEvent::PAYMENT_SUCCESS, {{"productId", "4000"}});
    EXPECT_FALSE(params->introPackageOn);
    EXPECT_EQ(recorded.back(), WorldEvent::GET_DB_INFO);
    EXPECT_FALSE(live("SalePanel")) << "the offer closes after the purchase";
}

TEST_F(SaleTest, AFailedPaymentUnlocksTheOfferAndKeepsItOpen) {
    auto offer = openOffer();
    offer->onClick("buy_now");
    // A failure carries no product id, so the offer has to know by itself that a purchase of its
    // own is pending.
    pay(ProductEvent::PAYMENT_FAILED, {{"failureCode", 7002}});
    EXPECT_TRUE(offer->view()->buyButton()->touchable());
    EXPECT_TRUE(offer->gpuView->closeBtn()->visible());
    EXPECT_TRUE(params->introPackageOn);
    EXPECT_TRUE(live("SalePanel"));
}

TEST_F(SaleTest, InLandscapeTheBodyStandsAHundredUnitsBelowTheCentre) {
    auto offer = openOffer();
    auto* content = offer->view()->content();
    ASSERT_NE(content, nullptr);
    EXPECT_FLOAT_EQ(content->scaleX(), 1) << "landscape keeps the content's size";
    // On the 1365 by 768 stage, a body 500 high would stand at (768 - 500) / 2 + 100 = 234.
    // Across, it is simply centred.
    EXPECT_FLOAT_EQ(content->y(), (768 - content->height()) / 2 + 100);
    EXPECT_FLOAT_EQ(content->x(), (1365 - content->width()) / 2);
}

TEST_F(SaleTest, PaymentEventsOfAPurchaseTheOfferDidNotStartLeaveItAsItIs) {
    auto offer = openOffer();
    // A shop's coin purchase finishing while the offer is open.
    pay(ProductEvent::PAYMENT_SUCCESS, {{"productId", "1005"}});
    pay(ProductEvent::PAYMENT_FAILED, {{"failureCode", 7002}});
    EXPECT_TRUE(params->introPackageOn) << "the offer is still on for this run";
    EXPECT_TRUE(live("SalePanel"));
    EXPECT_EQ(recorded, (std::vector<std::string>{WorldEvent::PERSIST_DATA})) << "no reload";
    // The foreign events must leave nothing behind that stops the offer from recognising its own
    // payment later.
    offer->onClick("buy_now");
    pay(ProductEvent::PAYMENT_SUCCESS, {{"productId", "4000"}});
    EXPECT_FALSE(params->introPackageOn) << "its own purchase still switches it off";
}

TEST_F(SaleTest, AnErrorToKeepingTheDataStartsNoPurchase) {
    // The answer is withheld before the click. As the purchase starts from the callback, the store
    // must not be asked to sell when the data was not kept.
    answerOk = false;
    auto offer = openOffer();
    offer->onClick("buy_now");
    EXPECT_TRUE(store.bought.empty());
}

}  // namespace
