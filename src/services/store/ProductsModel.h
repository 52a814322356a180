// The store: the product catalogue fed by the game-server configuration,
// billing set-up and price queries, purchases and their verification by the
// web API. It credits nothing itself; the outcome of every purchase arrives
// on the core dispatcher as "paymentSuccess" or "paymentFailed", and every
// purchase started by purchaseProduct ends in exactly one of them. One
// instance lives for the whole run (Context::productsModel).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/bind/Subscription.h"
#include "platform/native/billing/Billing.h"
#include "services/store/ProductCatalogue.h"
#include "services/store/ProductVO.h"
#include "services/store/StorePorts.h"

namespace services::store {

using ProductPtr = std::shared_ptr<ProductVO>;

class ProductsModel final : public services::store::ProductCatalogue {
public:
    static constexpr const char* PLATFORM_ID_PREFIX = "com.tarnwell.zivavozuraz.";
    static constexpr const char* IOS_SYSTEM = "iOS";
    static constexpr const char* ANDROID_SYSTEM = "Android";
    static constexpr int IOS_PRODUCTS_RETRY_MS = 1000;
    static constexpr int VERIFIED = 800;
    static constexpr int STOREKIT_PURCHASE_FAILED = 7001;
    static constexpr int IAB_PURCHASE_FAILED = 7002;
    static constexpr int IAB_CONSUME_ERROR = 8001;
    static constexpr int VERIFICATION_REFUSED_BASE = 9000;
    static constexpr int VERIFICATION_NETWORK_FAILURE = 9001;
    static constexpr std::size_t MAX_REPLY_BYTES = 64 * 1024;

    static constexpr const char* PRODUCTS_ERROR_TEXT =
        "There has been an error while retrieving coins and lives packages from the server. Please "
        "try again later.";
    // The purchase error alert's text: the sentence followed by "(Error <code>)".
    static std::string purchaseErrorText(int code);

    // Throws std::invalid_argument naming a required port that is missing.
    explicit ProductsModel(StorePorts ports);
    ~ProductsModel() override;
    ProductsModel(const ProductsModel&) = delete;
    ProductsModel& operator=(const ProductsModel&) = delete;

    // The configuration command's registration; a package id already held
    // is ignored.
    void addProduct(const std::string& id, const std::string& type, double award,
                    const std::string& priceDisplay) override;
    void startPaymentsProvider() override;
    bool paymentsServiceReady() const override { return paymentsServiceReady_; }

    void loadMobileProducts();
    void purchaseProduct(const std::string& id);

    ProductPtr getProductById(const std::string& id) const;
    std::vector<ProductPtr> coinsProducts() const { return productsOfType(ProductVO::COINS_TYPE); }
    std::vector<ProductPtr> cashProducts() const { return productsOfType(ProductVO::CASH_TYPE); }
    const std::vector<ProductPtr>& products() const { return products_; }
    bool productsLoaded() const { return productsLoaded_; }
    bool productsPending() const { return productsPending_; }
    // Purchases sent for verification and not finished.
    std::size_t unfinishedPurchases() const;

private:
    enum class System { IOS, Android, Other };
    // One purchase, from the shop's request or the billing service's report
    // to its end.
    struct StorePurchase {
        enum class Phase {
            // An owned copy is consumed first.
            Consuming,
            // Consumed; the purchase starts when the products have been
            // reloaded. A reload asked for before the consumption ended must
            // not start it, or the store still finds the copy owned.
            Reloading,
            // The billing service's purchase runs.
            Buying,
            // The web API checks the receipt.
            Verifying,
            // The check failed; the billing service still holds the purchase
            // and reports it again.
            Unverified,
        };
        Phase phase = Phase::Buying;
        std::string platformId;
        // Started by purchaseProduct: a shop waits for its one payment event.
        bool shopWaits = false;
        // From the billing service's report, once bought.
        platform::native::billing::Purchase purchase;
        // The order id the verification was sent with; its reply must name it.
        std::string orderId;
        std::string packageId;
    };

    System system() const;
    std::vector<ProductPtr> productsOfType(const std::string& type) const;
    ProductPtr productByPlatformId(const std::string& platformId) const;
    std::vector<std::string> platformIds() const;
    void registerListener();

    void onSetupSuccess();
    void loadIOSProducts();
    void loadPlayerInventory();
    void onProductsLoaded(
        const std::vector<platform::native::billing::StoreProduct>& storeProducts);
    void applyPrices(const std::vector<platform::native::billing::StoreProduct>& storeProducts);
    void onProductsFailed(const std::string& reason);
    void onPurchasesLoaded(const std::vector<platform::native::billing::Purchase>& purchases);
    void onPurchasesUpdated(const std::vector<platform::native::billing::Purchase>& purchases);
    void onPurchaseFailed(const platform::native::billing::PurchaseFailure& failure);
    void onConsumeSuccess(const platform::native::billing::Purchase& purchase);
    void onConsumeFailed(const std::string& reason);

    void beginPurchase(const std::string& platformId);
    void startPendingPurchase();
    void verify(const platform::native::billing::Purchase& purchase);
    void onProductVerified(const std::string& orderId, const std::string& reply);
    void onVerificationFailed(const std::string& orderId);
    void finish(const platform::native::billing::Purchase& purchase);
    StorePurchase* purchaseByOrderId(const std::string& orderId);
    StorePurchase* purchaseInPhase(StorePurchase::Phase phase);
    const StorePurchase* firstWaitedFor() const;
    void removePurchase(const StorePurchase* purchase);

    // Whether a shop waited for a payment event of this product; it waits no
    // more. A purchase that is not being verified ends with it.
    bool endAttempt(const std::string& platformId);
    // Ends the purchase waiting for a consumption or the reload after it;
    // whether a shop waited for it.
    bool dropConsuming();
    void dispatch(const char* type, const nlohmann::json& data = nullptr);
    void logRemotely(const nlohmann::json& record);
    void alert(const std::string& message);
    int purchaseFailureCode() const;

    StorePorts ports_;
    std::vector<ProductPtr> products_;
    bool paymentsServiceReady_ = false;
    bool setupPending_ = false;
    bool productsLoaded_ = false;
    bool productsPending_ = false;
    // The owned purchases the billing service reported at set-up.
    std::optional<std::vector<platform::native::billing::Purchase>> ownedPurchases_;
    // Oldest first.
    std::vector<StorePurchase> purchases_;
    platform::bind::Subscription retry_;
    // Billing and verification callbacks hold it weakly and do nothing once the store is gone.
    std::shared_ptr<ProductsModel*> self_;
};

}  // namespace services::store
