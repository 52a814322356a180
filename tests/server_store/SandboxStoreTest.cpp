// The sandbox store over HTTP through the desktop billing: prices, sales
// signed with the store's private key, owned purchases and consumption behind
// the account's password, and the test hooks.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/debug/Log.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/native/billing/SandboxBilling.h"
#include "server/store/SandboxStore.h"

namespace {

using nlohmann::json;
using platform::native::billing::BillingListener;
using platform::native::billing::Purchase;
using platform::native::billing::PurchaseErrorCode;
using platform::native::billing::PurchaseFailure;
using platform::native::billing::SandboxBilling;
using platform::native::billing::SandboxBillingConfig;
using platform::native::billing::StoreProduct;
using server::store::PurchaseOutcome;
using server::store::SandboxStore;
using server::store::StorePublicKey;
using server::store::StoreSigningKey;

const std::string COINS = "com.tarnwell.zivavozuraz.1005";
// Registered for device-1 in config(). The password test also pairs it with an account the store
// does not list, to show that a correct password does not help an unknown account.
const std::string PASSWORD = "device-1-password";

// One key for the whole run: making an RSA key takes a while.
const StoreSigningKey& signingKey() {
    // A function-local static is built at the first call, so the key is made when the first
    // fixture asks for it and every later fixture gets the same one.
    static const StoreSigningKey key = *StoreSigningKey::generate();
    return key;
}

// Runs a real store and one desktop billing client against it. The billing calls only start
// requests. Their outcomes arrive in the listener's callbacks while pump() runs, and the callbacks
// copy them into the members that the tests then check.
class SandboxStoreTest : public testing::Test {
protected:
    SandboxStoreTest() : store_(config()) {
        EXPECT_TRUE(store_.start(0).has_value());
        // billing_ is built here and not in the initializer list because its config takes the
        // store's address, which is read after start().
        billing_.emplace(http_,
                         SandboxBillingConfig{store_.storeUrl(), "device-1", PASSWORD, 5000});
        BillingListener listener;
        listener.setupSuccess = [this] { setup_ = true; };
        listener.setupFailed = [this](const std::string&) { setup_ = false; };
        listener.productsLoaded = [this](const std::vector<StoreProduct>& products) {
            products_ = products;
        };
        listener.purchasesLoaded = [this](const std::vector<Purchase>& owned) { owned_ = owned; };
        listener.purchasesUpdated = [this](const std::vector<Purchase>& updated) {
            updated_ = updated;
        };
        listener.purchaseFailed = [this](const PurchaseFailure& failure) { failure_ = failure; };
        listener.finishSuccess = [this](const Purchase&) { finished_ = true; };
        listener.consumeSuccess = [this](const Purchase& purchase) { consumed_ = purchase; };
        listener.consumeFailed = [this](const std::string&) { consumeFailed_ = true; };
        billing_->setListener(listener);
    }
    // Static because the constructor calls it to build store_, before any member exists.
    static server::store::SandboxStoreConfig config() {
        server::store::SandboxStoreConfig config;
        config.signingKey = signingKey();
        // device-2 is there so that one test can offer a password that is valid, but for a
        // different account.
        config.accounts = {{"device-1", PASSWORD}, {"device-2", "device-2-password"}};
        return config;
    }
    // Drives the HTTP client until nothing is pending. The count is read again after every poll,
    // so a request started from inside a callback is waited for too. Gives false if requests are
    // still pending after 20 seconds, so a stuck request fails the test and does not hang it.
    bool pump() {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (http_.pendingCount() > 0) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            http_.wait(20);
            http_.poll();
        }
        return true;
    }
    // Makes one sale and hands back what purchasesUpdated delivered. It uses EXPECT and not ASSERT
    // because the ASSERT macros return without a value and do not compile in a function that
    // returns one. After a failure the caller gets an empty Purchase.
    Purchase buy(const std::string& productId) {
        // Without this, a purchase left from an earlier call would pass for the new one.
        updated_.clear();
        EXPECT_TRUE(billing_->purchase(productId, 1));
        EXPECT_TRUE(pump());
        EXPECT_EQ(updated_.size(), 1u) << "no purchase came back for " << productId;
        return updated_.empty() ? Purchase{} : updated_.front();
    }

    // Members are destroyed in reverse order, so billing_ goes before the http_ it was built on,
    // and http_ before the store it talks to.
    SandboxStore store_;
    platform::http::CurlHttpClient http_;
    std::optional<SandboxBilling> billing_;
    // Empty until an answer comes, which keeps "no callback yet" apart from "set up failed".
    std::optional<bool> setup_;
    std::vector<StoreProduct> products_;
    std::vector<Purchase> owned_;
    std::vector<Purchase> updated_;
    std::optional<PurchaseFailure> failure_;
    bool finished_ = false;
    std::optional<Purchase> consumed_;
    bool consumeFailed_ = false;
};

TEST_F(SandboxStoreTest, SetUpNeedsThePublicKeyAndListsProductsWithPrices) {
    billing_->setup(std::nullopt);
    ASSERT_TRUE(pump());
    // An empty optional is not equal to false, so this passes only if setupFailed was really
    // called.
    EXPECT_EQ(setup_, false) << "the Android flow set up without a store key";
    // The text is no real key, and set up still succeeds: at this step a key has only to be
    // present.
    billing_->setup("public-key-setting");
    ASSERT_TRUE(pump());
    EXPECT_EQ(setup_, true);

    // Three ids are asked for and two products come back, as the store does not know 9999. The
    // answer does not follow the order of the question: 2005 was asked second and is checked at
    // index 0, which leaves 1005 with its 0.99 at index 1.
    billing_->queryProducts(
        {COINS, "com.tarnwell.zivavozuraz.2005", "com.tarnwell.zivavozuraz.9999"});
    ASSERT_TRUE(pump());
    ASSERT_EQ(products_.size(), 2u);
    EXPECT_EQ(products_[0].id, "com.tarnwell.zivavozuraz.2005");
    EXPECT_EQ(products_[0].localizedPrice, "$1.99");
    EXPECT_DOUBLE_EQ(products_[1].price, 0.99);
}

TEST_F(SandboxStoreTest, SaleCarriesOrderIdReceiptAndASignatureThePublicKeyChecks) {
    Purchase purchase = buy(COINS);
    // Parsed only to look at the fields. The signature covers the text itself, so the checks below
    // pass originalMessage on unparsed.
    json data = json::parse(purchase.originalMessage);
    EXPECT_EQ(data["orderId"], purchase.transactionId);
    EXPECT_EQ(data["productId"], COINS);
    EXPECT_EQ(data["purchaseState"], 0);
    EXPECT_EQ(purchase.transactionReceipt, purchase.originalMessage);
    ASSERT_EQ(store_.publicKeyBase64().size(), 392u) << "not the settings' form of the key";
    std::optional<StorePublicKey> publicKey = StorePublicKey::fromBase64(store_.publicKeyBase64());
    ASSERT_TRUE(publicKey.has_value());
    EXPECT_TRUE(publicKey->verify(purchase.originalMessage, purchase.signature));
    // With a trailing space the message is still the same JSON, but not the same bytes, and the
    // signature must no longer fit.
    EXPECT_FALSE(publicKey->verify(purchase.originalMessage + " ", purchase.signature));
    std::optional<StoreSigningKey> other = StoreSigningKey::generate();
    ASSERT_TRUE(other.has_value());
    EXPECT_FALSE(StorePublicKey::fromBase64(other->publicKeyBase64())
                     ->verify(purchase.originalMessage, purchase.signature))
        << "another key's public half accepted the store's signature";

    // A different product, because the first one is still owned and a second sale of it would be
    // refused.
    Purchase second = buy("com.tarnwell.zivavozuraz.1004");
    EXPECT_NE(second.transactionId, purchase.transactionId) << "order ids repeat";
}

TEST_F(SandboxStoreTest, OwnedPurchaseBlocksTheSameProductUntilConsumed) {
    Purchase first = buy(COINS);
    // Both requests are started before one pump() drains them. Finishing a purchase does not end
    // its ownership: it is still listed below.
    billing_->finishPurchase(first);
    billing_->queryPurchases();
    ASSERT_TRUE(pump());
    EXPECT_TRUE(finished_);
    ASSERT_EQ(owned_.size(), 1u);
    EXPECT_EQ(owned_[0].transactionId, first.transactionId);

    // purchase() returns true because the request was started. The store's refusal comes later,
    // through purchaseFailed.
    ASSERT_TRUE(billing_->purchase(COINS, 1));
    ASSERT_TRUE(pump());
    ASSERT_TRUE(failure_.has_value());
    EXPECT_EQ(failure_->code, PurchaseErrorCode::ItemAlreadyOwned);

    // Consumption is named by product, not by order, and the answer carries the order that was
    // used up.
    billing_->consumePurchase(COINS);
    ASSERT_TRUE(pump());
    ASSERT_TRUE(consumed_.has_value());
    EXPECT_EQ(consumed_->transactionId, first.transactionId);
    EXPECT_EQ(store_.ownedCount("device-1"), 0u);
    billing_->consumePurchase(COINS);
    ASSERT_TRUE(pump());
    EXPECT_TRUE(consumeFailed_) << "consumed a purchase that is not owned";
    // Checks inside buy() prove that the product can be sold again once consumed.
    buy(COINS);
}

TEST_F(SandboxStoreTest, HooksMakePurchasesCancelledOrFailed) {
    struct Case {
        PurchaseOutcome outcome;
        PurchaseErrorCode code;
    };
    for (Case c : {Case{PurchaseOutcome::Cancelled, PurchaseErrorCode::UserCancelled},
                   Case{PurchaseOutcome::Failed, PurchaseErrorCode::Other}}) {
        // Otherwise the failure of the first case could satisfy the has_value() check of the
        // second.
        failure_.reset();
        // Set anew for each case, because an outcome holds for a single purchase. The plain buy()
        // after the loop shows that it is gone.
        store_.setNextPurchaseOutcome(c.outcome);
        ASSERT_TRUE(billing_->purchase(COINS, 1));
        ASSERT_TRUE(pump());
        ASSERT_TRUE(failure_.has_value());
        EXPECT_EQ(failure_->code, c.code);
    }
    EXPECT_EQ(store_.soldCount(), 0u);
    buy(COINS);
    EXPECT_EQ(store_.soldCount(), 1u) << "a hook outlived its purchase";
}

TEST_F(SandboxStoreTest, BadRequestsAreRefusedAndUnknownProductsFail) {
    // An unknown product is found out by the store, so the call starts and the failure arrives
    // through the listener. A quantity of 2 is turned down by purchase() itself, with no request
    // to wait for.
    ASSERT_TRUE(billing_->purchase("com.tarnwell.zivavozuraz.9999", 1));
    ASSERT_TRUE(pump());
    ASSERT_TRUE(failure_.has_value());
    EXPECT_EQ(failure_->code, PurchaseErrorCode::Other);
    EXPECT_FALSE(billing_->purchase(COINS, 2)) << "a quantity other than 1 was started";

    // Uses the fixture's http_, so pump() drives its requests as well. The callback refers to
    // locals of this test, which is why the pump must finish before they go out of scope.
    SandboxBilling intruder(http_,
                            SandboxBillingConfig{store_.storeUrl(), "../../etc", PASSWORD, 5000});
    std::optional<PurchaseFailure> refused;
    BillingListener listener;
    listener.purchaseFailed = [&](const PurchaseFailure& failure) { refused = failure; };
    intruder.setListener(listener);
    ASSERT_TRUE(intruder.purchase(COINS, 1));
    ASSERT_TRUE(pump());
    EXPECT_TRUE(refused.has_value()) << "an account outside the pattern was served";
    // The intruder's request was the last one sent, so the last journal entry is its refusal.
    EXPECT_EQ(store_.journal().back().status, 401);
}

// Another device that names this account, with no password, a wrong one or
// its own, neither sees nor consumes nor buys for it.
TEST_F(SandboxStoreTest, AnAccountsPurchasesNeedItsOwnPassword) {
    // Gives device-1 one owned purchase and the store one sale, the two counts that must still be
    // 1 after every case.
    Purchase owned = buy(COINS);
    struct Case {
        const char* who;
        std::string account;
        std::string password;
    };
    const std::vector<Case> cases = {
        {"no password", "device-1", ""},
        {"a wrong password", "device-1", "guess"},
        {"another account's password", "device-1", "device-2-password"},
        {"an account the store does not know", "device-9", PASSWORD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        SandboxBilling other(http_,
                             SandboxBillingConfig{store_.storeUrl(), c.account, c.password, 5000});
        std::optional<std::string> listFailed;
        std::optional<std::string> consumeFailed;
        std::optional<PurchaseFailure> buyFailed;
        bool listed = false;
        BillingListener listener;
        listener.purchasesLoaded = [&](const std::vector<Purchase>&) { listed = true; };
        listener.purchasesFailed = [&](const std::string& why) { listFailed = why; };
        listener.consumeFailed = [&](const std::string& why) { consumeFailed = why; };
        listener.purchaseFailed = [&](const PurchaseFailure& failure) { buyFailed = failure; };
        other.setListener(listener);
        // Four requests go out together in each case: list, consume, finish and buy. Finishing has
        // no callback here, so its refusal shows only in the journal count at the end.
        other.queryPurchases();
        other.consumePurchase(COINS);
        other.finishPurchase(owned);
        // A product that device-1 does not own, so the failure cannot come from the rule against
        // buying an owned product twice.
        ASSERT_TRUE(other.purchase("com.tarnwell.zivavozuraz.1004", 1));
        ASSERT_TRUE(pump());
        EXPECT_FALSE(listed) << "the account's purchases were listed";
        EXPECT_TRUE(listFailed.has_value());
        EXPECT_TRUE(consumeFailed.has_value());
        EXPECT_TRUE(buyFailed.has_value());
        EXPECT_EQ(store_.ownedCount("device-1"), 1u) << "the account's purchase was consumed";
        EXPECT_EQ(store_.soldCount(), 1u) << "a sale was made for the account";
    }
    std::size_t refusals = 0;
    for (const auto& entry : store_.journal()) {
        refusals += entry.status == 401 ? 1u : 0u;
    }
    // Four cases with four requests each make 16 refusals. A smaller count would mean that some
    // request was turned down for another reason or let through.
    EXPECT_EQ(refusals, cases.size() * 4);
}

// A plain TEST, since the fixture would start a store that has a key.
TEST(SandboxStoreSettingsTest, DoesNotStartWithoutASigningKey) {
    SandboxStore store(server::store::SandboxStoreConfig{});
    EXPECT_FALSE(store.start(0).has_value());
}

TEST_F(SandboxStoreTest, JournalAndLogsHoldNoReceiptOrSignature) {
    // Capturing begins before the sale, so lines logged by the purchase, the finishing and the
    // consumption are all searched.
    platform::debug::LogCapture capture;
    Purchase purchase = buy(COINS);
    billing_->finishPurchase(purchase);
    billing_->consumePurchase(COINS);
    ASSERT_TRUE(pump());
    for (const auto& line : capture.lines()) {
        // An empty signature would be found at position 0 of any line, so this also fails if the
        // sale carried none.
        EXPECT_EQ(line.message.find(purchase.signature), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(purchase.originalMessage), std::string::npos) << line.message;
    }
    for (const auto& entry : store_.journal()) {
        EXPECT_EQ(entry.account, "device-1");
    }
}

}  // namespace
