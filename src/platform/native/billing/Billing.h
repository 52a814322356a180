// The billing extension as the store uses it: set-up, product and
// owned-purchase queries, purchases, finishing and consumption. Every answer
// arrives later as a notice on the listener, on the main loop. The desktop
// build talks to the sandbox store of the local servers (SandboxBilling);
// tests use FakeBilling.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::native::billing {

enum class PurchaseState {
    Purchasing,
    Deferred,
    Purchased,
    Cancelled,
    Failed,
    Refunded,
    Restored,
    Removed,
    NotAllowed,
};

struct Purchase {
    PurchaseState state = PurchaseState::Purchasing;
    std::string productId;
    std::string transactionId;
    // Secret material of the purchase: never logged or shown.
    std::string transactionReceipt;
    // The store's purchase data; on Android a JSON text with `orderId`.
    std::string originalMessage;
    std::string signature;
};

struct StoreProduct {
    std::string id;
    double price = 0;
    // The localised price text, currency included ("$0.99", "1,99 EUR").
    std::string localizedPrice;
};

enum class PurchaseErrorCode { ItemAlreadyOwned, ResponseCancelled, UserCancelled, Other };

struct PurchaseFailure {
    PurchaseErrorCode code = PurchaseErrorCode::Other;
    std::string message;
    std::vector<Purchase> purchases;
};

// What the extension reports. Empty members are not called.
struct BillingListener {
    std::function<void()> setupSuccess;
    std::function<void(const std::string& reason)> setupFailed;
    std::function<void(const std::vector<StoreProduct>& products)> productsLoaded;
    std::function<void(const std::string& reason)> productsFailed;
    std::function<void(const std::vector<Purchase>& purchases)> purchasesLoaded;
    std::function<void(const std::string& reason)> purchasesFailed;
    std::function<void(const std::vector<Purchase>& purchases)> purchasesUpdated;
    std::function<void(const PurchaseFailure& failure)> purchaseFailed;
    std::function<void(const Purchase& purchase)> finishSuccess;
    std::function<void(const std::string& reason)> finishFailed;
    std::function<void(const Purchase& purchase)> consumeSuccess;
    std::function<void(const std::string& reason)> consumeFailed;
};

class Billing {
public:
    virtual ~Billing() = default;

    virtual bool isSupported() const = 0;
    // Replaces the listener, so registering twice keeps one.
    virtual void setListener(BillingListener listener) = 0;

    // The Android flow passes the store's public key; the iOS flow none.
    virtual void setup(const std::optional<std::string>& publicKey) = 0;
    virtual void queryProducts(const std::vector<std::string>& productIds) = 0;
    virtual void queryPurchases() = 0;
    // False when the purchase could not be started; then no notice follows.
    virtual bool purchase(const std::string& productId, int quantity) = 0;
    virtual void finishPurchase(const Purchase& purchase) = 0;
    // Consumes the owned purchase of the store product id.
    virtual void consumePurchase(const std::string& productId) = 0;
};

// Text forms of the notices for the logs; they never hold a receipt or a signature.
std::string describe(PurchaseState state);
std::string describe(const Purchase& purchase);
std::string describe(const PurchaseFailure& failure);
std::string describe(PurchaseErrorCode code);

}  // namespace platform::native::billing
