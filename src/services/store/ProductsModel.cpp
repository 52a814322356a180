/*
 * Sells the store's packages: it prices the catalogue from the billing service and takes each
 * purchase through buying and verification to a payment event. A purchase is an entry in
 * purchases_ whose phase runs from Consuming and Reloading (for an owned Android product) to
 * Buying and Verifying; a settled entry is removed, one without a usable reply stays as
 * Unverified. Set-up must succeed before products load or purchases start. The billing listener
 * and the verifier's callbacks drive every later step, and shopWaits tells whether a shop still
 * expects an answer.
 */
#include "services/store/ProductsModel.h"

#include <algorithm>
#include <stdexcept>

#include "frame/core/events/UIEvent.h"
#include "frame/core/utils/LogUtil.h"
#include "platform/debug/Log.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/runtime/TimerQueue.h"
#include "services/store/PaymentVerifier.h"
#include "services/store/ProductEvent.h"

namespace services::store {

namespace {

using nlohmann::json;
using platform::debug::Log;
namespace billing = platform::native::billing;

constexpr const char* MODULE = "store";

// Reads an id that may come as text or as an integer: "42" and 42 both give "42", so later
// comparisons work on text. Any other type counts as missing.
std::optional<std::string> textField(const json& reply, const char* key) {
    auto found = reply.find(key);
    if (found == reply.end()) {
        return std::nullopt;
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    if (found->is_number_integer()) {
        return found->dump();
    }
    return std::nullopt;
}

// transactionStatus as a number or a text of digits, within a range that
// keeps 9000 + status meaningful.
std::optional<int> statusField(const json& reply) {
    auto found = reply.find("transactionStatus");
    if (found == reply.end()) {
        return std::nullopt;
    }
    // The start value of -1 stays for a type that is neither integer nor text, and the range check
    // below then rejects it.
    long long status = -1;
    if (found->is_number_integer()) {
        status = found->get<long long>();
    } else if (found->is_string()) {
        const std::string& text = found->get_ref<const std::string&>();
        // The length limit keeps stoll from overflowing. "000007" gives 7; "100000" passes here
        // but fails the range check.
        if (text.empty() || text.size() > 6 ||
            !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        status = std::stoll(text);
    }
    if (status < 0 || status > 99999) {
        return std::nullopt;
    }
    return static_cast<int>(status);
}

}  // namespace

// A code of 9007 ends the text with "(Error 9007)".
std::string ProductsModel::purchaseErrorText(int code) {
    return "There has been an error with your purchase. Your account was not charged. Please try "
           "again "
           "later. (Error " +
           std::to_string(code) + ")";
}

// Four ports are required and checked here, so a wrongly built store fails at once rather than in
// the middle of a purchase. Billing, the verifier, the timers, isRendering and the remote log may
// be missing, and the code tests for them where it uses them. The checks read ports_, because the
// parameter has already been moved from.
ProductsModel::ProductsModel(StorePorts ports)
    : ports_(std::move(ports)), self_(std::make_shared<ProductsModel*>(this)) {
    if (ports_.dispatcher == nullptr) {
        throw std::invalid_argument("the store needs the core dispatcher");
    }
    if (!ports_.userId) {
        throw std::invalid_argument("the store needs the account's user id");
    }
    if (!ports_.platform) {
        throw std::invalid_argument("the store needs the device's platform");
    }
    if (!ports_.storePublicKey) {
        throw std::invalid_argument("the store needs the store's public key");
    }
}

// Billing and verification callbacks hold self_ weakly, so they do nothing
// once it is gone; the billing service may outlive the store.
ProductsModel::~ProductsModel() = default;

// Asks the port on every call and compares the exact text; any other name is Other, for which
// billing is never started.
ProductsModel::System ProductsModel::system() const {
    const std::string platform = ports_.platform();
    if (platform == IOS_SYSTEM) {
        return System::IOS;
    }
    if (platform == ANDROID_SYSTEM) {
        return System::Android;
    }
    return System::Other;
}

// Everything that is not iOS gets the Android code.
int ProductsModel::purchaseFailureCode() const {
    return system() == System::IOS ? STOREKIT_PURCHASE_FAILED : IAB_PURCHASE_FAILED;
}

void ProductsModel::addProduct(const std::string& id, const std::string& type, double award,
                               const std::string& priceDisplay) {
    // The first entry for a package id wins, so feeding the configuration again neither duplicates
    // products nor resets their owned and active marks.
    if (getProductById(id)) {
        return;
    }
    auto product = std::make_shared<ProductVO>();
    product->id = id;
    // This derived id is the one the billing service knows. Its replies are matched against
    // platformId, never against the bare package id.
    product->platformId = PLATFORM_ID_PREFIX + id;
    product->type = type;
    product->award = award;
    product->priceDisplay = priceDisplay;
    products_.push_back(std::move(product));
}

ProductPtr ProductsModel::getProductById(const std::string& id) const {
    for (const ProductPtr& product : products_) {
        if (product->id == id) {
            return product;
        }
    }
    return nullptr;
}

// Leads from a product id in a billing report back to the package; null means the catalogue does
// not hold it.
ProductPtr ProductsModel::productByPlatformId(const std::string& platformId) const {
    for (const ProductPtr& product : products_) {
        if (product->platformId == platformId) {
            return product;
        }
    }
    return nullptr;
}

// Keeps the order in which products were added. The pointers are shared with the catalogue, so
// later price and ownership changes show through them.
std::vector<ProductPtr> ProductsModel::productsOfType(const std::string& type) const {
    std::vector<ProductPtr> found;
    for (const ProductPtr& product : products_) {
        if (product->type == type) {
            found.push_back(product);
        }
    }
    return found;
}

std::vector<std::string> ProductsModel::platformIds() const {
    std::vector<std::string> ids;
    for (const ProductPtr& product : products_) {
        if (!product->platformId.empty()) {
            ids.push_back(product->platformId);
        }
    }
    return ids;
}

// --- set-up and prices -------------------------------------------------------

void ProductsModel::registerListener() {
    // Each notice runs its handler only while the store lives.
    std::weak_ptr<ProductsModel*> weak = self_;
    // Wraps a handler so that it runs only if the weak pointer can still be locked. What is locked
    // is the small cell holding the store's address, not the store itself, so a handler must not
    // destroy the store while it runs.
    auto bound = [weak](auto handler) {
        return [weak, handler](const auto&... args) {
            if (std::shared_ptr<ProductsModel*> model = weak.lock()) {
                handler(**model, args...);
            }
        };
    };
    billing::BillingListener listener;
    listener.setupSuccess = bound([](ProductsModel& model) { model.onSetupSuccess(); });
    listener.setupFailed = bound([](ProductsModel& model, const std::string& reason) {
        // Clearing the flag lets a later startPaymentsProvider() try again.
        model.setupPending_ = false;
        Log::warn(MODULE, "billing set-up failed: " + reason);
    });
    listener.productsLoaded =
        bound([](ProductsModel& model, const std::vector<billing::StoreProduct>& products) {
            model.onProductsLoaded(products);
        });
    listener.productsFailed = bound(
        [](ProductsModel& model, const std::string& reason) { model.onProductsFailed(reason); });
    listener.purchasesLoaded =
        bound([](ProductsModel& model, const std::vector<billing::Purchase>& purchases) {
            model.onPurchasesLoaded(purchases);
        });
    listener.purchasesFailed = bound([](ProductsModel& model, const std::string& reason) {
        Log::warn(MODULE, "owned purchases query failed: " + reason);
        // The products are loaded all the same, since the prices do not depend on the query.
        // ownedPurchases_ keeps what it had, so a first failure marks nothing as owned.
        model.loadPlayerInventory();
    });
    listener.purchasesUpdated =
        bound([](ProductsModel& model, const std::vector<billing::Purchase>& purchases) {
            model.onPurchasesUpdated(purchases);
        });
    listener.purchaseFailed =
        bound([](ProductsModel& model, const billing::PurchaseFailure& failure) {
            model.onPurchaseFailed(failure);
        });
    listener.consumeSuccess = bound([](ProductsModel& model, const billing::Purchase& purchase) {
        model.onConsumeSuccess(purchase);
    });
    listener.consumeFailed = bound(
        [](ProductsModel& model, const std::string& reason) { model.onConsumeFailed(reason); });
    ports_.billing->setListener(std::move(listener));
}

// Does nothing when billing is ready, a set-up is running, or the device has no supported billing.
// Repeated calls are therefore harmless.
void ProductsModel::startPaymentsProvider() {
    System current = system();
    if (current == System::Other || paymentsServiceReady_ || setupPending_ ||
        ports_.billing == nullptr || !ports_.billing->isSupported()) {
        return;
    }
    // The listener and the pending flag are set before setup() is called, so an answer that
    // arrives during the call finds its handler and clears the flag.
    registerListener();
    setupPending_ = true;
    if (current == System::IOS) {
        ports_.billing->setup(std::nullopt);
    } else {
        ports_.billing->setup(ports_.storePublicKey());
    }
}

void ProductsModel::onSetupSuccess() {
    setupPending_ = false;
    paymentsServiceReady_ = true;
    if (system() == System::IOS) {
        loadIOSProducts();
    } else {
        // Android asks for the owned purchases first, because onProductsLoaded() needs them to
        // mark products as owned. Their answer, good or bad, leads on to the product query.
        ports_.billing->queryPurchases();
    }
}

void ProductsModel::loadMobileProducts() {
    // Before a successful set-up there is nothing to ask; onSetupSuccess() starts the first load
    // itself.
    if (!paymentsServiceReady_) {
        return;
    }
    switch (system()) {
        case System::IOS:
            loadIOSProducts();
            break;
        case System::Android:
            loadPlayerInventory();
            break;
        case System::Other:
            break;
    }
}

void ProductsModel::loadIOSProducts() {
    productsPending_ = true;
    ports_.billing->queryProducts(platformIds());
}

void ProductsModel::loadPlayerInventory() {
    // Only a load that still has to bring prices counts as pending. Once the prices are there,
    // this query serves as a reload whose reply lets a waiting purchase go on.
    if (!productsLoaded_) {
        productsPending_ = true;
    }
    ports_.billing->queryProducts(platformIds());
}

void ProductsModel::onPurchasesLoaded(const std::vector<billing::Purchase>& purchases) {
    // Kept until the products arrive, since ownership is marked on the products that turn out to
    // be active.
    ownedPurchases_ = purchases;
    loadPlayerInventory();
}

void ProductsModel::applyPrices(const std::vector<billing::StoreProduct>& storeProducts) {
    for (const ProductPtr& product : products_) {
        // Every product starts as inactive, so one that the store no longer lists stops being
        // active. It keeps its last price text, because only listed products get a new one.
        product->active = false;
        auto found = std::find_if(
            storeProducts.begin(), storeProducts.end(),
            [&](const billing::StoreProduct& item) { return item.id == product->platformId; });
        if (found != storeProducts.end()) {
            product->active = true;
            product->priceDisplay = found->localizedPrice;
            product->updatePrice();
        }
    }
}

// On iOS every reply applies the prices and announces them. On Android the first reply does so,
// and while productsLoaded_ holds, later ones only start the purchase that waited for the reload.
void ProductsModel::onProductsLoaded(const std::vector<billing::StoreProduct>& storeProducts) {
    if (system() == System::IOS) {
        applyPrices(storeProducts);
        productsLoaded_ = true;
        productsPending_ = false;
        dispatch(ProductEvent::PRODUCTS_LOADED);
        return;
    }
    if (productsLoaded_) {
        // The reload after a consumption or a verified purchase.
        startPendingPurchase();
        return;
    }
    applyPrices(storeProducts);
    for (const ProductPtr& product : products_) {
        // Ownership is marked only on products the store sells now; entries for the others stay in
        // ownedPurchases_.
        if (!product->active || !ownedPurchases_) {
            continue;
        }
        // Walks from the back, so erasing does not skip an entry: erase returns the position after
        // the removed one, and the next step moves to the entry before it. With two purchases of
        // the same product both are removed and the product is marked once.
        for (auto it = ownedPurchases_->end(); it != ownedPurchases_->begin();) {
            --it;
            if (it->productId == product->platformId) {
                product->owned = true;
                it = ownedPurchases_->erase(it);
            }
        }
    }
    productsPending_ = false;
    bool anyActive = std::any_of(products_.begin(), products_.end(),
                                 [](const ProductPtr& product) { return product->active; });
    // With no active product the flag stays false and no event goes out, so the next reply runs
    // the full price step again.
    if (anyActive) {
        productsLoaded_ = true;
        dispatch(ProductEvent::PRODUCTS_LOADED);
    }
    // A reload that a failure turned into a full price step still owes the
    // purchase that waited for it.
    startPendingPurchase();
}

void ProductsModel::onProductsFailed(const std::string& reason) {
    // The next Android reply then applies prices and ownership again instead of being taken for a
    // mere reload.
    productsLoaded_ = false;
    productsPending_ = false;
    if (system() == System::IOS) {
        // On iOS a failure raises no event or alert. The query is repeated after
        // IOS_PRODUCTS_RETRY_MS, and again after each further failure, as long as there are
        // timers.
        if (ports_.timers != nullptr) {
            retry_ = ports_.timers->callLater(IOS_PRODUCTS_RETRY_MS, [this] { loadIOSProducts(); });
        }
        return;
    }
    logRemotely({{"type", "IAB Products Failed"}, {"errorData", reason}});
    dispatch(ProductEvent::PRODUCTS_FAILED);
    alert(PRODUCTS_ERROR_TEXT);
    // A purchase waiting for this reload cannot start now.
    if (dropConsuming()) {
        dispatch(ProductEvent::PAYMENT_FAILED);
    }
}

// --- purchases ---------------------------------------------------------------

void ProductsModel::purchaseProduct(const std::string& id) {
    // An unowned product goes straight to Buying. An owned Android product is first consumed, then
    // the inventory is reloaded, and only then is it bought: consumePurchase(),
    // onConsumeSuccess(), onProductsLoaded(), startPendingPurchase(). In both cases the shop gets
    // its answer as an event, not as a return value.
    System current = system();
    ProductPtr product = getProductById(id);
    if (current == System::Other || !product || !paymentsServiceReady_ ||
        ports_.billing == nullptr) {
        // Nothing would ever answer; the shop waits for a payment event.
        Log::warn(MODULE, "purchase of package " + id + " not possible here");
        dispatch(ProductEvent::PAYMENT_FAILED);
        return;
    }
    // A purchase still waiting for a consumption is replaced; it must not
    // leave its shop waiting.
    if (dropConsuming()) {
        dispatch(ProductEvent::PAYMENT_FAILED);
    }
    StorePurchase started;
    started.platformId = product->platformId;
    started.shopWaits = true;
    if (current == System::Android && product->owned) {
        started.phase = StorePurchase::Phase::Consuming;
        // The entry is stored before billing is called, so a callback that runs within the call
        // already finds it in the Consuming phase.
        purchases_.push_back(std::move(started));
        ports_.billing->consumePurchase(product->platformId);
        return;
    }
    started.phase = StorePurchase::Phase::Buying;
    // beginPurchase() needs the entry in the list: if billing refuses to start, endAttempt() looks
    // it up there to learn that a shop waits.
    purchases_.push_back(std::move(started));
    beginPurchase(product->platformId);
}

void ProductsModel::beginPurchase(const std::string& platformId) {
    // When the purchase starts, its outcome comes later through the listener. When it does not,
    // the attempt is ended below instead of waiting for a report.
    if (ports_.billing->purchase(platformId, 1)) {
        return;
    }
    int code = purchaseFailureCode();
    logRemotely({{"type", code == STOREKIT_PURCHASE_FAILED ? "StoreKit Purchase Failed"
                                                           : "IAB Purchase Failed"},
                 {"code", code},
                 {"errorData", "purchase not started: " + platformId}});
    // The event is sent only if a waiting entry was found, so an attempt that already ended does
    // not fail twice.
    if (endAttempt(platformId)) {
        dispatch(ProductEvent::PAYMENT_FAILED);
    }
}

void ProductsModel::startPendingPurchase() {
    // Without an entry in the Reloading phase the reply belonged to an ordinary reload and nothing
    // is started.
    StorePurchase* consumed = purchaseInPhase(StorePurchase::Phase::Reloading);
    if (consumed == nullptr) {
        return;
    }
    consumed->phase = StorePurchase::Phase::Buying;
    // Passes a copy of the id: beginPurchase() can erase this entry through endAttempt(), and a
    // reference into it would then dangle. The pointer must not be used after this call.
    beginPurchase(std::string(consumed->platformId));
}

// The product is no longer owned, so the next attempt buys it directly. The waiting entry moves to
// Reloading before the query goes out, since the reply looks for that phase.
void ProductsModel::onConsumeSuccess(const billing::Purchase& purchase) {
    if (ProductPtr product = productByPlatformId(purchase.productId)) {
        product->owned = false;
    }
    if (StorePurchase* consuming = purchaseInPhase(StorePurchase::Phase::Consuming)) {
        consuming->phase = StorePurchase::Phase::Reloading;
    }
    loadPlayerInventory();
}

void ProductsModel::onConsumeFailed(const std::string& reason) {
    logRemotely(
        {{"type", "IAB Consume Error"}, {"code", IAB_CONSUME_ERROR}, {"errorData", reason}});
    // The result is ignored because the failure event is sent in any case. The product keeps its
    // owned mark, so the next attempt tries to consume it again.
    dropConsuming();
    dispatch(ProductEvent::PAYMENT_FAILED);
    alert(purchaseErrorText(IAB_CONSUME_ERROR));
}

// One report may hold several purchases, handled one by one by state. Only Purchased leads to
// verification, and the billing service is not told to finish such a purchase until a usable reply
// has come.
void ProductsModel::onPurchasesUpdated(const std::vector<billing::Purchase>& purchases) {
    for (const billing::Purchase& purchase : purchases) {
        switch (purchase.state) {
            // No outcome yet: the entry stays in Buying and the shop goes on waiting for a later
            // report.
            case billing::PurchaseState::Purchasing:
            case billing::PurchaseState::Deferred:
                break;
            case billing::PurchaseState::Purchased:
                verify(purchase);
                break;
            case billing::PurchaseState::Cancelled:
                finish(purchase);
                // A cancelled purchase ends with an event but without an alert, unlike a failed
                // one below. One that no shop waits for is only logged.
                if (endAttempt(purchase.productId)) {
                    dispatch(ProductEvent::PAYMENT_FAILED);
                } else {
                    Log::info(MODULE, "cancelled purchase that this store did not start: " +
                                          billing::describe(purchase));
                }
                break;
            case billing::PurchaseState::Failed:
                finish(purchase);
                if (endAttempt(purchase.productId)) {
                    alert(purchaseErrorText(purchaseFailureCode()));
                    dispatch(ProductEvent::PAYMENT_FAILED);
                } else {
                    Log::info(MODULE, "failed purchase that this store did not start: " +
                                          billing::describe(purchase));
                }
                break;
            case billing::PurchaseState::Refunded:
            case billing::PurchaseState::Restored:
            case billing::PurchaseState::Removed:
            case billing::PurchaseState::NotAllowed:
                finish(purchase);
                break;
        }
    }
}

void ProductsModel::onPurchaseFailed(const billing::PurchaseFailure& failure) {
    System current = system();
    // Only the unspecific error finishes the purchase that came with it; under the other codes it
    // is left with the billing service.
    if (failure.code == billing::PurchaseErrorCode::Other && !failure.purchases.empty()) {
        finish(failure.purchases.front());
    }
    if (failure.code == billing::PurchaseErrorCode::ItemAlreadyOwned &&
        current == System::Android) {
        // The account holds a purchase the owned-purchases query did not
        // report; the next attempt consumes it first instead of failing again.
        if (!failure.purchases.empty()) {
            if (ProductPtr product = productByPlatformId(failure.purchases.front().productId)) {
                product->owned = true;
            }
        } else if (const StorePurchase* waited = firstWaitedFor()) {
            // The failure names no purchase, so the oldest entry a shop waits for is taken as the
            // one that failed.
            if (ProductPtr product = productByPlatformId(waited->platformId)) {
                product->owned = true;
            }
        }
    }
    int code = current == System::IOS ? STOREKIT_PURCHASE_FAILED : IAB_PURCHASE_FAILED;
    logRemotely({{"type", code == STOREKIT_PURCHASE_FAILED ? "StoreKit Purchase Failed"
                                                           : "IAB Purchase Failed"},
                 {"code", code},
                 {"errorData", billing::describe(failure)}});
    // Every code ends the purchase with a payment event, on iOS as on Android.
    const StorePurchase* waited = firstWaitedFor();
    // The id comes from the reported purchase, else from the oldest waiting entry, else it is
    // empty. It is a copy because endAttempt() may erase the entry it was read from.
    std::string platformId = !failure.purchases.empty() ? failure.purchases.front().productId
                             : waited != nullptr        ? waited->platformId
                                                        : std::string();
    if (endAttempt(platformId)) {
        dispatch(ProductEvent::PAYMENT_FAILED);
    } else {
        Log::info(MODULE, "purchase failure for a purchase that this store did not start ignored");
    }
}

// Collects the order id, receipt and, on Android, the signature, puts the entry into the Verifying
// phase and asks the verifier. The reply is matched to the entry by order id, so a purchase
// without one ends here. A purchase that ends early is not finished and stays with the billing
// service.
void ProductsModel::verify(const billing::Purchase& purchase) {
    ProductPtr product = productByPlatformId(purchase.productId);
    if (!product) {
        // Without a package id it cannot be verified; it stays with the billing service.
        Log::warn(MODULE, "purchase of a product not in the catalogue left unfinished: " +
                              billing::describe(purchase));
        if (endAttempt(purchase.productId)) {
            dispatch(ProductEvent::PAYMENT_FAILED);
        }
        return;
    }
    bool iOS = system() == System::IOS;
    web::PaymentPurchase sent;
    if (iOS) {
        // On iOS the transaction id serves as the order id.
        sent.orderId = purchase.transactionId;
        sent.receipt = purchase.transactionReceipt;
    } else {
        // Android's order id sits inside the purchase message. An overlong or malformed message
        // gives a value that is not an object instead of throwing, which leaves the order id empty
        // and leads to the failure below.
        json data = purchase.originalMessage.size() <= MAX_REPLY_BYTES
                        ? json::parse(purchase.originalMessage, nullptr, false)
                        : json();
        if (data.is_object()) {
            sent.orderId = textField(data, "orderId").value_or("");
        }
        // The message goes out exactly as received, beside its signature, rather than as JSON
        // written anew.
        sent.receipt = purchase.originalMessage;
        sent.signature = purchase.signature;
    }
    if (sent.orderId.empty()) {
        Log::warn(MODULE,
                  "purchase without an order id left unfinished: " + billing::describe(purchase));
        // Log, event and alert go out only if a shop waits; a purchase reported by billing on its
        // own is just noted in the local log.
        if (endAttempt(purchase.productId)) {
            logRemotely({{"type", "Payment Verification Error - Network failure"},
                         {"code", VERIFICATION_NETWORK_FAILURE}});
            dispatch(ProductEvent::PAYMENT_FAILED);
            alert(purchaseErrorText(VERIFICATION_NETWORK_FAILURE));
        }
        return;
    }
    if (StorePurchase* known = purchaseByOrderId(sent.orderId)) {
        if (known->phase == StorePurchase::Phase::Verifying) {
            Log::info(MODULE, "purchase reported again while its verification runs: " +
                                  billing::describe(purchase));
            return;
        }
        // The entry was Unverified from an earlier failure. It is verified again under the same
        // order id, so no second entry for that order arises.
        known->phase = StorePurchase::Phase::Verifying;
    } else {
        // The report of a purchase a shop waits for, or one the billing
        // service held from before (bought elsewhere, or not verified yet).
        StorePurchase* bought = nullptr;
        // Takes the first entry that is being bought under this product id, so its shopWaits mark
        // carries over and the shop gets the result.
        for (StorePurchase& candidate : purchases_) {
            if (candidate.phase == StorePurchase::Phase::Buying &&
                candidate.platformId == purchase.productId) {
                bought = &candidate;
                break;
            }
        }
        if (bought == nullptr) {
            bought = &purchases_.emplace_back();
            bought->platformId = purchase.productId;
        }
        bought->phase = StorePurchase::Phase::Verifying;
        // The purchase is kept for finish() once the reply is in, and the package id for
        // comparison with the one the reply names.
        bought->purchase = purchase;
        bought->orderId = sent.orderId;
        bought->packageId = product->id;
    }
    // Without a verifier the purchase is treated like a network failure. This has to come after
    // the entry is in Verifying, since onVerificationFailed() ignores any other phase.
    if (ports_.verifier == nullptr) {
        onVerificationFailed(sent.orderId);
        return;
    }
    std::weak_ptr<ProductsModel*> weak = self_;
    // The callbacks carry the order id instead of a pointer to the entry, because purchases_ may
    // grow or shrink before the reply arrives.
    std::string orderId = sent.orderId;
    ports_.verifier->verifyPayment(
        web::PaymentProduct{product->id, product->currency}, sent,
        iOS ? IOS_SYSTEM : ANDROID_SYSTEM,
        [weak, orderId](const std::string& reply) {
            if (std::shared_ptr<ProductsModel*> model = weak.lock()) {
                (*model)->onProductVerified(orderId, reply);
            }
        },
        [weak, orderId] {
            if (std::shared_ptr<ProductsModel*> model = weak.lock()) {
                (*model)->onVerificationFailed(orderId);
            }
        });
}

// Settles a purchase only if the reply is readable, has a status and names the same order and
// package. Anything else counts as a failed verification, which keeps the purchase unfinished. A
// readable status, good or bad, finishes it.
void ProductsModel::onProductVerified(const std::string& orderId, const std::string& reply) {
    StorePurchase* pending = purchaseByOrderId(orderId);
    if (pending == nullptr || pending->phase != StorePurchase::Phase::Verifying) {
        // A second answer for a purchase already settled must not pay out again.
        Log::info(MODULE, "verification reply for a purchase no longer waiting ignored");
        return;
    }
    // An overlong reply is not parsed at all and becomes JSON null; a malformed one becomes a
    // discarded value. Neither is an object, so all three fields below stay empty.
    json data = reply.size() <= MAX_REPLY_BYTES ? json::parse(reply, nullptr, false) : json();
    std::optional<int> status = data.is_object() ? statusField(data) : std::nullopt;
    std::optional<std::string> packageId =
        data.is_object() ? textField(data, "packageId") : std::nullopt;
    std::optional<std::string> repliedOrder =
        data.is_object() ? textField(data, "orderId") : std::nullopt;
    if (!status) {
        Log::warn(MODULE, "verification reply unreadable");
        onVerificationFailed(orderId);
        return;
    }
    // An empty optional compares unequal to any text, so a reply that leaves out either field is
    // rejected here too.
    if (repliedOrder != orderId || packageId != pending->packageId) {
        Log::warn(MODULE, "verification reply names another purchase");
        onVerificationFailed(orderId);
        return;
    }
    // Copied first, because removePurchase() destroys the entry and leaves pending dangling.
    // Removing it before the event also means that a second reply for this order finds nothing to
    // pay out.
    billing::Purchase purchase = pending->purchase;
    removePurchase(pending);
    finish(purchase);
    if (*status == VERIFIED) {
        if (system() == System::Android) {
            if (ProductPtr product = getProductById(*packageId)) {
                // The bought product is held until it is consumed, so buying it again takes the
                // path through consumePurchase().
                product->owned = true;
            }
            loadPlayerInventory();
        }
        dispatch(ProductEvent::PAYMENT_SUCCESS, {{"productId", *packageId}});
        return;
    }
    // With a base of 9000 a status of 7 gives 9007 in the log and the alert, while the event's
    // failureCode carries the plain 7.
    int code = VERIFICATION_REFUSED_BASE + *status;
    logRemotely({{"type", "Payment Verification Error"}, {"status", *status}, {"code", code}});
    dispatch(ProductEvent::PAYMENT_FAILED, {{"productId", *packageId}, {"failureCode", *status}});
    alert(purchaseErrorText(code));
}

void ProductsModel::onVerificationFailed(const std::string& orderId) {
    StorePurchase* pending = purchaseByOrderId(orderId);
    // Only an entry still in Verifying can fail, so a repeated error callback raises no second
    // event or alert.
    if (pending == nullptr || pending->phase != StorePurchase::Phase::Verifying) {
        return;
    }
    // The purchase stays unfinished, so the billing service still holds it;
    // its shop hears the failure now.
    pending->phase = StorePurchase::Phase::Unverified;
    // Cleared so that a later billing failure for the same product does not count this entry as a
    // waiting shop. A new report of the same order can still take it back to Verifying.
    pending->shopWaits = false;
    logRemotely({{"type", "Payment Verification Error - Network failure"},
                 {"code", VERIFICATION_NETWORK_FAILURE}});
    dispatch(ProductEvent::PAYMENT_FAILED);
    alert(purchaseErrorText(VERIFICATION_NETWORK_FAILURE));
}

// Without a billing service there is nothing to tell.
void ProductsModel::finish(const billing::Purchase& purchase) {
    if (ports_.billing != nullptr) {
        ports_.billing->finishPurchase(purchase);
    }
}

ProductsModel::StorePurchase* ProductsModel::purchaseByOrderId(const std::string& orderId) {
    for (StorePurchase& purchase : purchases_) {
        // Entries that are not yet verified have an empty order id and must never match, not even
        // an empty argument. The returned pointer is valid only until purchases_ changes.
        if (!purchase.orderId.empty() && purchase.orderId == orderId) {
            return &purchase;
        }
    }
    return nullptr;
}

// Returns the oldest entry in that phase, or null. For Consuming and Reloading there is at most
// one, because purchaseProduct() drops the former one before it adds another.
ProductsModel::StorePurchase* ProductsModel::purchaseInPhase(StorePurchase::Phase phase) {
    for (StorePurchase& purchase : purchases_) {
        if (purchase.phase == phase) {
            return &purchase;
        }
    }
    return nullptr;
}

// Entries are added at the end, so this is the attempt that has waited longest, or null.
const ProductsModel::StorePurchase* ProductsModel::firstWaitedFor() const {
    for (const StorePurchase& purchase : purchases_) {
        if (purchase.shopWaits) {
            return &purchase;
        }
    }
    return nullptr;
}

void ProductsModel::removePurchase(const StorePurchase* purchase) {
    auto found = std::find_if(purchases_.begin(), purchases_.end(),
                              [&](const StorePurchase& item) { return &item == purchase; });
    if (found != purchases_.end()) {
        purchases_.erase(found);
    }
}

// Counts the purchases that are paid for but not settled: those being verified and those whose
// verification failed. Attempts still being consumed, reloaded or bought are left out.
std::size_t ProductsModel::unfinishedPurchases() const {
    return static_cast<std::size_t>(
        std::count_if(purchases_.begin(), purchases_.end(), [](const StorePurchase& purchase) {
            return purchase.phase == StorePurchase::Phase::Verifying ||
                   purchase.phase == StorePurchase::Phase::Unverified;
        }));
}

// Ends the wait of the oldest shop attempt for this product and returns whether there was one.
// Callers send the failure event only on true, which gives a waiting shop one answer; a second
// call for the same attempt returns false.
bool ProductsModel::endAttempt(const std::string& platformId) {
    auto found = std::find_if(purchases_.begin(), purchases_.end(), [&](const StorePurchase& item) {
        return item.shopWaits && item.platformId == platformId;
    });
    if (found == purchases_.end()) {
        return false;
    }
    found->shopWaits = false;
    // Before verification the entry has no further use. An entry in Verifying stays in the list,
    // because its reply is still to come and must find the order.
    if (found->phase == StorePurchase::Phase::Consuming ||
        found->phase == StorePurchase::Phase::Reloading ||
        found->phase == StorePurchase::Phase::Buying) {
        purchases_.erase(found);
    }
    return true;
}

// Removes the attempt that waits for a consumption or for the reload after it, and returns whether
// its shop must still be told. The caller sends the event.
bool ProductsModel::dropConsuming() {
    StorePurchase* consuming = purchaseInPhase(StorePurchase::Phase::Consuming);
    if (consuming == nullptr) {
        consuming = purchaseInPhase(StorePurchase::Phase::Reloading);
    }
    if (consuming == nullptr) {
        return false;
    }
    // Read before the removal, which destroys the entry.
    const bool waited = consuming->shopWaits;
    removePurchase(consuming);
    return waited;
}

// --- notices -----------------------------------------------------------------

void ProductsModel::dispatch(const char* type, const json& data) {
    // ProductEvent takes productId and failureCode out of the data, so listeners can read them as
    // text, numbers included.
    ProductEvent event(type, data);
    ports_.dispatcher->dispatchEvent(event);
}

void ProductsModel::logRemotely(const json& record) {
    const std::string userId = ports_.userId();
    // A remote log port replaces the shared logger; both receive the same record and user id.
    if (ports_.logRemotely) {
        ports_.logRemotely(record, userId);
    } else {
        frame::core::utils::LogUtil::logRemotely(record, userId, frame::core::utils::Mobile::Yes);
    }
}

void ProductsModel::alert(const std::string& message) {
    // Alerts are dropped while the application is not rendering. Without the port it counts as
    // rendering, so the alert is shown. The payment events do not pass through here and go out
    // either way.
    if (ports_.isRendering && !ports_.isRendering()) {
        return;
    }
    // The message slot takes the finished sentence as its key, while the title uses a named key.
    json descriptor = {{"panel", "AlertPanel"},
                       {"title", {{"key", "admin_message_title"}}},
                       {"message", {{"key", message}}},
                       {"buttons", {"ok"}},
                       {"design", "alert"}};
    frame::core::events::UIEvent request(frame::core::events::UIEvent::ADD_PANEL, descriptor);
    ports_.dispatcher->dispatchEvent(request);
}

}  // namespace services::store
