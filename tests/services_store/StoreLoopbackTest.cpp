// The whole purchase flow on loopback: the store model, the desktop billing
// against the sandbox store, and the verification by the local web API that
// credits the shared player store.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frame/context/SetupMap.h"
#include "platform/debug/Log.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/native/billing/SandboxBilling.h"
#include "server/store/SandboxStore.h"
#include "server/web/WebApiServer.h"
#include "services/store/CallsMapVerifier.h"
#include "services/store/ProductEvent.h"
#include "services/store/ProductsModel.h"
#include "services/web/CallsMap.h"

namespace {

using nlohmann::json;
using services::store::ProductEvent;
using services::store::ProductsModel;

// Development values of the shape the settings file holds.
const std::string KEY = "00112233445566778899aabbccddeeff";
// The web API counts credits under PLAYER, while the sandbox store counts owned packages under
// DEVICE; the tests check the two separately.
const std::string PLAYER = "10001";
const std::string DEVICE = "desktop-device-1";
const std::string DEVICE_PASSWORD = "desktop-device-1-password";

// One key for the whole run: making an RSA key takes a while.
const server::store::StoreSigningKey& signingKey() {
    // Made on the first call and then kept. The store signs with this key, and the web API and the
    // model receive its public half, so all three must draw on the same pair for receipts to
    // verify.
    static const server::store::StoreSigningKey key = *server::store::StoreSigningKey::generate();
    return key;
}

// The real verification, recording what the store sent.
class RecordingVerifier final : public services::store::PaymentVerifier {
public:
    struct Request {
        services::web::PaymentProduct product;
        services::web::PaymentPurchase purchase;
        std::string platform;
    };
    explicit RecordingVerifier(services::web::CallsMap& calls) : real_(calls) {}
    void verifyPayment(const services::web::PaymentProduct& product,
                       const services::web::PaymentPurchase& purchase, const std::string& platform,
                       OnReply onReply, OnError onError) override {
        // Product and purchase are copied before the callbacks are moved on, so a test can send
        // the same verification again after the purchase has ended.
        requests.push_back({product, purchase, platform});
        real_.verifyPayment(product, purchase, platform, std::move(onReply), std::move(onError));
    }
    std::vector<Request> requests;

private:
    services::store::CallsMapVerifier real_;
};

// Runs the model against two servers started anew for each test. Store requests and verification
// share one HTTP client, so nothing moves on until a test pumps it.
class StoreLoopbackTest : public testing::Test {
protected:
    StoreLoopbackTest() {
        // These settings and the endpoints are static and outlive a test, so they are reset here
        // and again in the destructor to keep tests independent.
        frame::context::SetupMap::resetDefaults();
        frame::context::SetupMap::SECRET_KEY = KEY;
        services::web::CallsMap::resetEndpoints();

        server::web::WebApiConfig webConfig;
        webConfig.secretKey = KEY;
        webConfig.storePublicKey = signingKey().publicKeyBase64();
        web_ = std::make_unique<server::web::WebApiServer>(webConfig);
        // Port 0 lets the system pick a free port, so the address has to be read from the server
        // after it has started. A failed start is reported, but the constructor runs on.
        EXPECT_TRUE(web_->start(0).has_value()) << "the web API did not start";
        server::store::SandboxStoreConfig storeConfig;
        storeConfig.signingKey = signingKey();
        // Billing signs in with this same pair below; the two must stay equal.
        storeConfig.accounts = {{DEVICE, DEVICE_PASSWORD}};
        store_ = std::make_unique<server::store::SandboxStore>(storeConfig);
        EXPECT_TRUE(store_->start(0).has_value()) << "the sandbox store did not start";

        // Set after start(), when the address is known, and before any call goes out.
        frame::context::SetupMap::API_PATH = web_->apiPath();
        services::web::CallsMapEnvironment environment;
        environment.userId = [] { return PLAYER; };
        calls_->setEnvironment(environment);
        billing_ = std::make_unique<platform::native::billing::SandboxBilling>(
            *http_, platform::native::billing::SandboxBillingConfig{store_->storeUrl(), DEVICE,
                                                                    DEVICE_PASSWORD, 5000});

        services::store::StorePorts ports;
        ports.dispatcher = &dispatcher_;
        // Raw pointers: billing_ and verifier_ must outlive the model, which the destructor's
        // order ensures.
        ports.billing = billing_.get();
        ports.verifier = verifier_.get();
        ports.platform = [] { return std::string("Android"); };
        ports.userId = [] { return PLAYER; };
        ports.logRemotely = [this](const json& record, const std::string&) {
            records_.push_back(record);
        };
        ports.storePublicKey = [] { return signingKey().publicKeyBase64(); };
        model_ = std::make_unique<ProductsModel>(std::move(ports));

        // PRODUCTS_FAILED is not listened for, so a failed price load shows as a time-out in
        // ready(). Entries read "type:productId"; a failed payment carries no id here and reads
        // "paymentFailed:".
        for (const char* type : {ProductEvent::PRODUCTS_LOADED, ProductEvent::PAYMENT_SUCCESS,
                                 ProductEvent::PAYMENT_FAILED}) {
            dispatcher_.addEventListener(type, [this](platform::mvc::Event& event) {
                events_.push_back(event.type() + ":" + static_cast<ProductEvent&>(event).productId);
            });
        }
    }
    ~StoreLoopbackTest() override {
        // Users go before what they use: the model before billing and verifier, the verifier
        // before calls_, and calls_ before http_. The web server may already have been stopped by
        // the test itself.
        model_.reset();
        billing_.reset();
        verifier_.reset();
        calls_.reset();
        http_.reset();
        store_->stop();
        web_->stop();
        frame::context::SetupMap::resetDefaults();
        services::web::CallsMap::resetEndpoints();
    }

    // The packaged configuration's packages, as the configuration command adds them.
    void configure() {
        // Gives 2005 10, 2004 25, 2003 60 and 2002 130. The price text stays empty, so a price
        // seen later must come from the store.
        const int tickets[] = {10, 25, 60, 130};
        for (int i = 0; i < 4; ++i) {
            model_->addProduct(std::to_string(2005 - i), "cash", tickets[i], "");
        }
        model_->addProduct("4000", "specialOffer", 0, "");
        const int coins[] = {1000, 3000, 8000};
        for (int i = 0; i < 3; ++i) {
            model_->addProduct(std::to_string(1005 - i), "coins", coins[i], "");
        }
        model_->addProduct("4000", "specialOffer", 0, "");
    }

    // Runs the HTTP client until the condition holds; the client's own
    // time-outs bound every wait.
    bool pumpUntil(const std::function<bool()>& done) {
        // A steady clock, so a change of system time cannot cut the wait short or stretch it. The
        // condition is tested first, and one that already holds returns without touching the
        // client.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            http_->wait(20);
            http_->poll();
        }
        return true;
    }
    bool pumpUntilEvents(std::size_t count) {
        // Counts all events since the last clear, so a second purchase waits for 2. Extra events
        // also end the wait; the tests' exact comparisons catch those.
        return pumpUntil([&] { return events_.size() >= count; });
    }
    void ready() {
        configure();
        model_->startPaymentsProvider();
        // A failed ASSERT leaves ready() but not the test that called it.
        ASSERT_TRUE(pumpUntil([&] { return model_->productsLoaded(); }))
            << "store prices never arrived";
        // Removes the productsLoaded entry so that a test's first purchase is event 1.
        events_.clear();
    }

    // Closed before the servers stop, so they wait for no idle connection.
    std::unique_ptr<platform::http::CurlHttpClient> http_ =
        std::make_unique<platform::http::CurlHttpClient>();
    // Members are initialised in declaration order, and this initialiser dereferences http_ as the
    // next one does calls_, so the three must keep their order.
    std::unique_ptr<services::web::CallsMap> calls_ =
        std::make_unique<services::web::CallsMap>(*http_, 5000);
    std::unique_ptr<RecordingVerifier> verifier_ = std::make_unique<RecordingVerifier>(*calls_);
    platform::mvc::EventDispatcher dispatcher_;
    std::unique_ptr<server::web::WebApiServer> web_;
    std::unique_ptr<server::store::SandboxStore> store_;
    std::unique_ptr<platform::native::billing::SandboxBilling> billing_;
    std::unique_ptr<ProductsModel> model_;
    std::vector<std::string> events_;
    std::vector<json> records_;
};

TEST_F(StoreLoopbackTest, PricesComeFromTheSandboxStoreInItsCurrency) {
    ready();
    auto coins = model_->getProductById("1005");
    EXPECT_TRUE(coins->active);
    EXPECT_EQ(coins->priceDisplay, "$0.99");
    EXPECT_DOUBLE_EQ(coins->price, 0.99);
    EXPECT_EQ(coins->currency, "$");
    // Registered twice by configure(), yet still found and on sale.
    EXPECT_TRUE(model_->getProductById("4000")->active);
}

TEST_F(StoreLoopbackTest, PurchaseIsCreditedOnceEvenWhenVerifiedTwice) {
    ready();
    model_->purchaseProduct("1005");
    ASSERT_TRUE(pumpUntilEvents(1)) << "the purchase never ended";
    EXPECT_EQ(events_, (std::vector<std::string>{"paymentSuccess:1005"}));
    EXPECT_EQ(web_->purchaseCount(PLAYER), 1);
    EXPECT_TRUE(model_->getProductById("1005")->owned);
    // A credited package stays owned in the store; it is consumed when the same package is bought
    // again.
    EXPECT_EQ(store_->ownedCount(DEVICE), 1u);
    EXPECT_EQ(model_->unfinishedPurchases(), 0u);

    // The very same verification sent once more.
    ASSERT_EQ(verifier_->requests.size(), 1u);
    const auto& sent = verifier_->requests[0];
    // Checks the receipt text directly against the store's public key, independently of the model
    // and the web API.
    EXPECT_TRUE(server::store::StorePublicKey::fromBase64(store_->publicKeyBase64())
                    ->verify(sent.purchase.receipt, sent.purchase.signature))
        << "the receipt's signature does not hold";
    std::optional<int> status;
    // Goes straight to calls_, past the model and the recorder, so the shops should hear nothing
    // of it. The callbacks write to the local status, so the pump must finish before the test
    // returns.
    calls_->verifyPayment(
        sent.product, sent.purchase, sent.platform,
        [&](const std::string& reply) {
            status = json::parse(reply).value("transactionStatus", 0);
        },
        [&] { status = -1; });
    ASSERT_TRUE(pumpUntil([&] { return status.has_value(); }));
    // An empty status means no reply yet, -1 a failed call and 0 a reply without a status; 801 is
    // the answer for an order already credited.
    EXPECT_EQ(status, 801) << "an order credited before was answered as verified";
    EXPECT_EQ(web_->purchaseCount(PLAYER), 1) << "one order was credited twice";
    EXPECT_EQ(events_.size(), 1u) << "the repeated verification reached the shops";
}

TEST_F(StoreLoopbackTest, OwnedPackageIsConsumedBeforeItIsBoughtAgain) {
    ready();
    model_->purchaseProduct("1005");
    ASSERT_TRUE(pumpUntilEvents(1));
    model_->purchaseProduct("1005");
    // events_ still holds the first success, so the second purchase is over at two entries.
    ASSERT_TRUE(pumpUntilEvents(2)) << "the second purchase never ended";
    EXPECT_EQ(events_, (std::vector<std::string>{"paymentSuccess:1005", "paymentSuccess:1005"}));
    EXPECT_EQ(web_->purchaseCount(PLAYER), 2);
    EXPECT_EQ(store_->soldCount(), 2u);
    // Two sold but one owned shows that the first was consumed in between, while the web API
    // credited both as separate orders.
    EXPECT_EQ(store_->ownedCount(DEVICE), 1u) << "the first purchase was not consumed";
    EXPECT_TRUE(records_.empty());
}

TEST_F(StoreLoopbackTest, CancelledAndFailedSandboxPurchasesEndInFailures) {
    ready();
    store_->setNextPurchaseOutcome(server::store::PurchaseOutcome::Cancelled);
    model_->purchaseProduct("2005");
    ASSERT_TRUE(pumpUntilEvents(1));
    // The outcome applies to the next purchase, so it is set again before the second one.
    store_->setNextPurchaseOutcome(server::store::PurchaseOutcome::Failed);
    model_->purchaseProduct("2005");
    ASSERT_TRUE(pumpUntilEvents(2));
    EXPECT_EQ(events_, (std::vector<std::string>{"paymentFailed:", "paymentFailed:"}));
    ASSERT_EQ(records_.size(), 2u);
    // Both outcomes end under the same code, before any verification: the store sold nothing and
    // the player was credited nothing.
    EXPECT_EQ(records_[0]["code"], 7002);
    EXPECT_EQ(records_[1]["code"], 7002);
    EXPECT_EQ(web_->purchaseCount(PLAYER), 0);
    EXPECT_EQ(store_->soldCount(), 0u);
}

TEST_F(StoreLoopbackTest, UnreachableWebApiLeavesThePurchaseUnfinished) {
    ready();
    // Stopped after ready(), with the store still running, so the sale itself succeeds and the
    // verification is what fails.
    web_->stop();
    model_->purchaseProduct("1004");
    ASSERT_TRUE(pumpUntilEvents(1));
    EXPECT_EQ(events_, (std::vector<std::string>{"paymentFailed:"}));
    ASSERT_EQ(records_.size(), 1u);
    // Differs from the 7002 of a purchase that fails in the store, so the log tells a failed sale
    // from a failed verification.
    EXPECT_EQ(records_[0]["code"], 9001);
    // The package is owned in the store but not credited, so the model keeps the purchase as
    // unfinished instead of dropping it.
    EXPECT_EQ(model_->unfinishedPurchases(), 1u);
    EXPECT_EQ(store_->ownedCount(DEVICE), 1u);
}

}  // namespace
