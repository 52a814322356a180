// The desktop's billing extension: it follows an Android device's billing
// flow against the sandbox store of the local servers over HTTP. Products
// come with prices in the store's currency; a purchase gives an order id, the
// purchase data (the receipt) and its signature. The account's password
// travels in the body of a POST, never in an address. Every answer is a notice on
// the listener from the HTTP client's poll; none arrives after destruction.
#pragma once

#include <memory>
#include <string>

#include "platform/http/HttpClient.h"
#include "platform/native/billing/Billing.h"

namespace platform::native::billing {

struct SandboxBillingConfig {
    // The sandbox store's address, such as "http://127.0.0.1:8125/sandbox/store".
    std::string storeUrl;
    // The device's store account and its password, which the store asks for
    // with every request about the account's purchases.
    std::string account;
    std::string password;
    int timeoutMs = 10000;
};

class SandboxBilling final : public Billing {
public:
    static constexpr std::size_t MAX_REPLY_BYTES = 256 * 1024;

    // The client must outlive this object.
    SandboxBilling(http::HttpClient& client, SandboxBillingConfig config);
    ~SandboxBilling() override;
    SandboxBilling(const SandboxBilling&) = delete;
    SandboxBilling& operator=(const SandboxBilling&) = delete;

    bool isSupported() const override;
    void setListener(BillingListener listener) override;
    void setup(const std::optional<std::string>& publicKey) override;
    void queryProducts(const std::vector<std::string>& productIds) override;
    void queryPurchases() override;
    bool purchase(const std::string& productId, int quantity) override;
    void finishPurchase(const Purchase& purchase) override;
    void consumePurchase(const std::string& productId) override;

private:
    struct State;
    void send(http::Method method, const std::string& path, http::FormFields fields,
              std::function<void(State&, const http::HttpResponse&)> onReply);

    http::HttpClient& client_;
    SandboxBillingConfig config_;
    // Shared with pending callbacks so a reply after destruction does nothing.
    std::shared_ptr<State> state_;
};

}  // namespace platform::native::billing
