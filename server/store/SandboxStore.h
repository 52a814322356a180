// The sandbox store of the local servers, under "/sandbox/store" on
// 127.0.0.1: what the desktop billing stands in an Android device's store
// with. It lists products with prices, sells them (an order id, the purchase
// data as the receipt and its signature), keeps each device account's
// unconsumed purchases, and acknowledges and consumes them. Purchase data is
// signed with the store's RSA private key, which comes from the store's own
// data file and never leaves it: the client's settings and the web API hold
// only the public key. Every request about an account's purchases carries
// the account's password. Requests run on the service's own threads and are
// serialised by one lock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/common/HttpService.h"
#include "server/store/StoreKeys.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server::store {

struct SandboxProduct {
    std::string productId;
    // In the store's currency, two decimals.
    double price = 0;
};

// The store's own data: its signing key and its device accounts.
struct SandboxStoreData {
    // A JSON file {"signingKey": PEM text of the RSA private key,
    // "accounts": [{"account", "password"}]}; nothing (logged, naming the
    // path and never a value) when it cannot be read or a part is malformed.
    static std::optional<SandboxStoreData> load(const std::string& path);

    StoreSigningKey signingKey;
    // Account name to its password.
    std::map<std::string, std::string> accounts;
};

struct SandboxStoreConfig {
    // A store without a signing key does not start.
    std::optional<StoreSigningKey> signingKey;
    // Account name to its password; an account not listed is refused.
    std::map<std::string, std::string> accounts;
    // Leads the amount in every price text.
    std::string currencySign = "$";
    // Empty: defaultProducts().
    std::vector<SandboxProduct> products;
    // Unix milliseconds; the system clock when empty.
    std::function<std::int64_t()> nowMs;
    common::HttpLimits limits;
};

// What the next purchase does instead of selling.
enum class PurchaseOutcome { Purchased, Cancelled, Failed };

struct SandboxJournalEntry {
    std::string path;
    std::string account;
    std::string productId;
    int status = 0;
};

class SandboxStore : public common::HttpService {
public:
    static constexpr const char* PREFIX = "/sandbox/store";
    static constexpr const char* PRODUCT_PREFIX = "com.tarnwell.zivavozuraz.";

    explicit SandboxStore(SandboxStoreConfig config);
    ~SandboxStore() override;

    // The packages of the packaged server configuration: tickets 2005 down to
    // 2002, the newcomer offer 4000, coins 1005 down to 1003.
    static std::vector<SandboxProduct> defaultProducts();

    // "http://127.0.0.1:<port>/sandbox/store"
    std::string storeUrl() const;
    // The public half of the signing key, as the settings carry it; empty
    // without a key.
    std::string publicKeyBase64() const;

    // Test hooks.
    void setNextPurchaseOutcome(PurchaseOutcome outcome, int times = 1);
    std::vector<SandboxJournalEntry> journal() const;
    std::size_t ownedCount(const std::string& account) const;
    std::size_t soldCount() const;

private:
    struct Reply {
        int status = 200;
        nlohmann::json body;
    };
    struct Sale {
        std::string orderId;
        std::string account;
        std::string productId;
        std::string purchaseData;
        std::string signature;
        bool acknowledged = false;
        bool consumed = false;
    };
    using Fields = std::map<std::string, std::string>;

    bool readyToStart() override;
    void routes(httplib::Server& http) override;
    void serve(const std::string& path, const httplib::Request& request,
               httplib::Response& response, Reply (SandboxStore::*handler)(const Fields&));
    Reply products(const Fields& fields);
    Reply purchase(const Fields& fields);
    Reply purchases(const Fields& fields);
    Reply acknowledge(const Fields& fields);
    Reply consume(const Fields& fields);
    // Whether the request names a listed account with its own password.
    bool authorised(const Fields& fields) const;

    const SandboxProduct* findProduct(const std::string& productId) const;
    std::string priceText(double price) const;
    static nlohmann::json saleJson(const Sale& sale);
    std::int64_t nowMs() const;

    SandboxStoreConfig config_;

    mutable std::mutex mutex_;
    std::vector<Sale> sales_;
    std::vector<PurchaseOutcome> outcomes_;
    std::vector<SandboxJournalEntry> journal_;
    std::uint64_t nextOrder_ = 1;
};

}  // namespace server::store
