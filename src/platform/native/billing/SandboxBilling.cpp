/*
 * Turns each billing call into one HTTP request to the sandbox store and its reply into one notice
 * on the listener. The public methods build the form fields and hand send() a reply handler, which
 * reads the JSON body through the helpers above and picks the success or the failure notice.
 * Handlers work on the shared State and not on the object itself, so a reply that comes after
 * destruction finds nothing to call. A request that is refused before sending, as in purchase(),
 * gives no notice.
 */
#include "platform/native/billing/SandboxBilling.h"

#include <nlohmann/json.hpp>

#include "platform/debug/Log.h"

namespace platform::native::billing {

namespace {

using nlohmann::json;
using platform::debug::Log;

constexpr const char* MODULE = "billing";

// A missing key and a value that is not a string both give an empty text, so callers test for
// empty where the part is required.
std::string textOf(const json& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A sale of the sandbox store as a purchase; nothing when a part is missing.
std::optional<Purchase> purchaseOf(const json& sale) {
    if (!sale.is_object()) {
        return std::nullopt;
    }
    Purchase purchase;
    purchase.state = PurchaseState::Purchased;
    purchase.productId = textOf(sale, "productId");
    purchase.transactionId = textOf(sale, "orderId");
    purchase.originalMessage = textOf(sale, "purchaseData");
    // The store sends one text for both: the purchase data serves as the original message and as
    // the receipt.
    purchase.transactionReceipt = purchase.originalMessage;
    purchase.signature = textOf(sale, "signature");
    if (purchase.productId.empty() || purchase.transactionId.empty() ||
        purchase.originalMessage.empty() || purchase.signature.empty()) {
        return std::nullopt;
    }
    return purchase;
}

// Gives the body as a JSON object, or null for a network failure, a missing status, bad JSON or
// another JSON type. The status code is not judged here, so a refusal that explains itself in JSON
// can still be read; callers check response.ok() themselves.
json bodyOf(const http::HttpResponse& response) {
    if (response.error != http::HttpError::None || response.status == 0) {
        return nullptr;
    }
    // With exceptions turned off, a parse error gives a discarded value, which is not an object
    // and so becomes null below.
    json body = json::parse(response.body, nullptr, false);
    return body.is_object() ? body : json(nullptr);
}

// Copies the member first: a listener may replace the listener while it runs.
template <typename Function, typename... Args>
void notify(const Function& member, Args&&... args) {
    Function copy = member;
    if (copy) {
        copy(std::forward<Args>(args)...);
    }
}

// Also used when the request went well but the body was of no use; the reason is then just the
// status, such as "status 200".
std::string reasonOf(const http::HttpResponse& response) {
    if (response.error != http::HttpError::None) {
        return response.errorText.empty() ? std::string("network failure") : response.errorText;
    }
    return "status " + std::to_string(response.status);
}

}  // namespace

// Holds what a reply handler needs of the object, apart from it, so that handlers can watch its
// lifetime through a weak pointer.
struct SandboxBilling::State {
    BillingListener listener;
};

SandboxBilling::SandboxBilling(http::HttpClient& client, SandboxBillingConfig config)
    : client_(client), config_(std::move(config)), state_(std::make_shared<State>()) {}

SandboxBilling::~SandboxBilling() = default;

// Needs both a store account and an address that the HTTP layer allows; it sends nothing to find
// out whether the store answers.
bool SandboxBilling::isSupported() const {
    return !config_.account.empty() && http::isAllowedRemoteUrl(config_.storeUrl);
}

void SandboxBilling::setListener(BillingListener listener) {
    // Replaced inside the shared state, so replies still on their way go to the new listener.
    state_->listener = std::move(listener);
}

void SandboxBilling::send(http::Method method, const std::string& path, http::FormFields fields,
                          std::function<void(State&, const http::HttpResponse&)> onReply) {
    http::HttpRequest request;
    request.method = method;
    request.url = config_.storeUrl + path;
    request.form = std::move(fields);
    request.timeoutMs = config_.timeoutMs;
    request.maxResponseBytes = MAX_REPLY_BYTES;
    // The pending request holds only a weak pointer, so it does not keep the state alive. Once
    // locked, the state lasts until onReply returns, even if a listener destroys this object
    // meanwhile.
    std::weak_ptr<State> weak = state_;
    client_.send(std::move(request),
                 [weak, onReply = std::move(onReply)](const http::HttpResponse& response) {
                     if (std::shared_ptr<State> state = weak.lock()) {
                         onReply(*state, response);
                     }
                 });
}

void SandboxBilling::setup(const std::optional<std::string>& publicKey) {
    if (!publicKey || publicKey->empty()) {
        // The Android flow cannot check the store's answers without the key.
        // The refusal still goes through the client, so that it arrives from
        // the poll like every other notice and never inside this call.
        send(http::Method::Get, "/products", {{"ids", ""}},
             [](State& state, const http::HttpResponse&) {
                 notify(state.listener.setupFailed, "no store public key");
             });
        return;
    }
    // A store that does not answer is named, so that a start without the
    // local servers says where it looked.
    send(http::Method::Get, "/products", {{"ids", ""}},
         [storeUrl = config_.storeUrl](State& state, const http::HttpResponse& response) {
             // A good status alone is not enough: a reply with status 200 that is not a JSON
             // object fails with "status 200" and the store's address.
             if (response.ok() && bodyOf(response).is_object()) {
                 notify(state.listener.setupSuccess);
             } else {
                 notify(state.listener.setupFailed,
                        reasonOf(response) + " (sandbox store " + storeUrl + ")");
             }
         });
}

void SandboxBilling::queryProducts(const std::vector<std::string>& productIds) {
    std::string ids;
    // Joins the ids with commas: "a" and "b" become "a,b", and the first id gets no comma in
    // front.
    for (const std::string& id : productIds) {
        ids += (ids.empty() ? "" : ",") + id;
    }
    send(
        http::Method::Get, "/products", {{"ids", ids}},
        [](State& state, const http::HttpResponse& response) {
            json body = bodyOf(response);
            auto list = body.is_object() ? body.find("products") : body.end();
            // The order of the tests matters: list is compared and read only once the body is
            // known to be an object. A null body ends at the second test at the latest.
            if (!response.ok() || !body.is_object() || list == body.end() || !list->is_array()) {
                notify(state.listener.productsFailed, reasonOf(response));
                return;
            }
            std::vector<StoreProduct> products;
            for (const json& entry : *list) {
                // One bad entry costs only itself, not the whole list. The key is checked before
                // it is read, because reading a missing key of a const JSON object is undefined.
                if (!entry.is_object() || !entry.contains("price") || !entry["price"].is_number()) {
                    Log::warn(MODULE, "store product without a price dropped");
                    continue;
                }
                StoreProduct product{textOf(entry, "productId"), entry["price"].get<double>(),
                                     textOf(entry, "priceText")};
                if (!product.id.empty()) {
                    products.push_back(std::move(product));
                }
            }
            notify(state.listener.productsLoaded, products);
        });
}

void SandboxBilling::queryPurchases() {
    send(http::Method::Post, "/purchases",
         {{"account", config_.account}, {"password", config_.password}},
         [](State& state, const http::HttpResponse& response) {
             json body = bodyOf(response);
             auto list = body.is_object() ? body.find("purchases") : body.end();
             if (!response.ok() || !body.is_object() || list == body.end() || !list->is_array()) {
                 notify(state.listener.purchasesFailed, reasonOf(response));
                 return;
             }
             std::vector<Purchase> purchases;
             // A sale with a missing part is skipped without a word, and the rest is still
             // delivered. An empty result counts as success and reaches purchasesLoaded as an
             // empty list.
             for (const json& sale : *list) {
                 if (std::optional<Purchase> purchase = purchaseOf(sale)) {
                     purchases.push_back(std::move(*purchase));
                 }
             }
             notify(state.listener.purchasesLoaded, purchases);
         });
}

bool SandboxBilling::purchase(const std::string& productId, int quantity) {
    // The request below sends the quantity as a fixed "1", which holds because no other number
    // gets past this test.
    if (productId.empty() || quantity != 1) {
        return false;
    }
    send(http::Method::Post, "/purchase",
         {{"account", config_.account},
          {"password", config_.password},
          {"productId", productId},
          {"quantity", "1"}},
         [](State& state, const http::HttpResponse& response) {
             json body = bodyOf(response);
             std::string status = body.is_object() ? textOf(body, "status") : std::string();
             if (response.ok() && status == "purchased") {
                 // A sale that says "purchased" but lacks a part goes on to the failure below,
                 // with the code Other and the message "purchased".
                 if (std::optional<Purchase> purchase = purchaseOf(body)) {
                     notify(state.listener.purchasesUpdated, std::vector<Purchase>{*purchase});
                     return;
                 }
             }
             PurchaseFailure failure;
             // The status text is read whatever the HTTP status, so a refusal sent with an error
             // code still gets its own failure code. All else keeps the default, Other.
             if (status == "cancelled") {
                 failure.code = PurchaseErrorCode::UserCancelled;
             } else if (status == "itemAlreadyOwned") {
                 failure.code = PurchaseErrorCode::ItemAlreadyOwned;
             }
             failure.message = status.empty() ? reasonOf(response) : status;
             notify(state.listener.purchaseFailed, failure);
         });
    return true;
}

void SandboxBilling::finishPurchase(const Purchase& purchase) {
    send(http::Method::Post, "/acknowledge",
         {{"account", config_.account},
          {"password", config_.password},
          {"orderId", purchase.transactionId}},
         [purchase](State& state, const http::HttpResponse& response) {
             if (response.ok()) {
                 notify(state.listener.finishSuccess, purchase);
             } else {
                 notify(state.listener.finishFailed, reasonOf(response));
             }
         });
}

void SandboxBilling::consumePurchase(const std::string& productId) {
    send(http::Method::Post, "/consume",
         {{"account", config_.account}, {"password", config_.password}, {"productId", productId}},
         [](State& state, const http::HttpResponse& response) {
             json body = bodyOf(response);
             std::optional<Purchase> consumed;
             // The key is checked first, since reading a missing key of a non-const JSON object
             // would insert it. Without a complete sale in the reply, the consumption is reported
             // as failed even when the status is good.
             if (response.ok() && body.is_object() && body.contains("purchase")) {
                 consumed = purchaseOf(body["purchase"]);
             }
             if (consumed) {
                 notify(state.listener.consumeSuccess, *consumed);
             } else {
                 notify(state.listener.consumeFailed, reasonOf(response));
             }
         });
}

}  // namespace platform::native::billing
