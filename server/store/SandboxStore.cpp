#include "server/store/SandboxStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>

#include <httplib.h>

#include "platform/debug/Log.h"
#include "server/common/Digest.h"

namespace server::store {

namespace {

using nlohmann::json;
using platform::debug::Log;

constexpr const char* MODULE = "sandbox-store";
constexpr std::size_t MAX_QUERY_IDS = 64;

bool matches(const std::string& text, const char* pattern) {
    return std::regex_match(text, std::regex(pattern));
}

std::string field(const std::map<std::string, std::string>& fields, const std::string& name) {
    auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

std::vector<std::string> splitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= text.size() && ids.size() < MAX_QUERY_IDS) {
        std::size_t comma = text.find(',', start);
        std::string id =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!id.empty()) {
            ids.push_back(id);
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return ids;
}

const char* ACCOUNT_PATTERN = "[A-Za-z0-9_-]{1,64}";
const char* PRODUCT_PATTERN = "[A-Za-z0-9._]{1,128}";
constexpr std::size_t MAX_DATA_BYTES = 64 * 1024;
constexpr std::size_t MAX_PASSWORD_BYTES = 256;

}  // namespace

std::optional<SandboxStoreData> SandboxStoreData::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string text;
    if (file) {
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    json root =
        !text.empty() && text.size() <= MAX_DATA_BYTES ? json::parse(text, nullptr, false) : json();
    if (!root.is_object() || !root.contains("signingKey") || !root["signingKey"].is_string() ||
        !root.contains("accounts") || !root["accounts"].is_array()) {
        Log::error(MODULE, "cannot read the sandbox store's data file " + path);
        return std::nullopt;
    }
    std::optional<StoreSigningKey> key = StoreSigningKey::fromPem(root["signingKey"]);
    if (!key) {
        Log::error(MODULE, "no usable signing key in " + path);
        return std::nullopt;
    }
    SandboxStoreData data{*key, {}};
    for (const json& entry : root["accounts"]) {
        bool valid = entry.is_object() && entry.contains("account") &&
                     entry["account"].is_string() && entry.contains("password") &&
                     entry["password"].is_string();
        if (!valid || !matches(entry["account"].get<std::string>(), ACCOUNT_PATTERN) ||
            entry["password"].get<std::string>().empty() ||
            entry["password"].get<std::string>().size() > MAX_PASSWORD_BYTES) {
            Log::error(MODULE, "malformed account in " + path);
            return std::nullopt;
        }
        data.accounts[entry["account"].get<std::string>()] = entry["password"].get<std::string>();
    }
    return data;
}

SandboxStore::SandboxStore(SandboxStoreConfig config)
    : HttpService(MODULE, config.limits), config_(std::move(config)) {
    if (config_.products.empty()) {
        config_.products = defaultProducts();
    }
}

SandboxStore::~SandboxStore() {
    stop();
}

std::vector<SandboxProduct> SandboxStore::defaultProducts() {
    std::string prefix = PRODUCT_PREFIX;
    return {
        {prefix + "2005", 1.99},  {prefix + "2004", 3.99}, {prefix + "2003", 7.99},
        {prefix + "2002", 14.99}, {prefix + "4000", 2.99}, {prefix + "1005", 0.99},
        {prefix + "1004", 2.99},  {prefix + "1003", 6.99},
    };
}

std::int64_t SandboxStore::nowMs() const {
    if (config_.nowMs) {
        return config_.nowMs();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool SandboxStore::readyToStart() {
    if (!config_.signingKey) {
        Log::error(MODULE, "no signing key: the sandbox store does not start");
        return false;
    }
    // Order ids must stay unique across runs, because the web API credits
    // each order id once for good.
    std::lock_guard lock(mutex_);
    nextOrder_ = static_cast<std::uint64_t>(nowMs()) * 1000;
    return true;
}

std::string SandboxStore::storeUrl() const {
    return baseUrl() + PREFIX;
}

std::string SandboxStore::publicKeyBase64() const {
    return config_.signingKey ? config_.signingKey->publicKeyBase64() : std::string();
}

bool SandboxStore::authorised(const Fields& fields) const {
    auto found = config_.accounts.find(field(fields, "account"));
    std::string password = field(fields, "password");
    return found != config_.accounts.end() && !password.empty() &&
           common::Digest::equalConstantTime(found->second, password);
}

void SandboxStore::setNextPurchaseOutcome(PurchaseOutcome outcome, int times) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < times; ++i) {
        outcomes_.push_back(outcome);
    }
}

std::vector<SandboxJournalEntry> SandboxStore::journal() const {
    std::lock_guard lock(mutex_);
    return journal_;
}

std::size_t SandboxStore::ownedCount(const std::string& account) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(sales_.begin(), sales_.end(),
                      [&](const Sale& sale) { return sale.account == account && !sale.consumed; }));
}

std::size_t SandboxStore::soldCount() const {
    std::lock_guard lock(mutex_);
    return sales_.size();
}

void SandboxStore::routes(httplib::Server& http) {
    std::string prefix = PREFIX;
    auto bind = [this](const std::string& path, Reply (SandboxStore::*handler)(const Fields&)) {
        return [this, path, handler](const httplib::Request& request, httplib::Response& response) {
            serve(path, request, response, handler);
        };
    };
    http.Get(prefix + "/products", bind("/products", &SandboxStore::products));
    http.Post(prefix + "/purchase", bind("/purchase", &SandboxStore::purchase));
    http.Post(prefix + "/purchases", bind("/purchases", &SandboxStore::purchases));
    http.Post(prefix + "/acknowledge", bind("/acknowledge", &SandboxStore::acknowledge));
    http.Post(prefix + "/consume", bind("/consume", &SandboxStore::consume));
}

void SandboxStore::serve(const std::string& path, const httplib::Request& request,
                         httplib::Response& response,
                         Reply (SandboxStore::*handler)(const Fields&)) {
    Fields fields;
    for (const auto& [name, value] : request.params) {
        fields[name] = value;
    }
    std::lock_guard lock(mutex_);
    // The catalogue is public; everything about an account's purchases
    // needs the account's own password.
    Reply reply = handler == &SandboxStore::products || authorised(fields)
                      ? (this->*handler)(fields)
                      : Reply{401, {{"status", "unauthorised"}}};
    if (reply.status == 401) {
        Log::warn(MODULE, path + " refused: not the account's password");
    }
    journal_.push_back(SandboxJournalEntry{path, field(fields, "account"),
                                           field(fields, "productId"), reply.status});
    response.status = reply.status;
    response.set_content(reply.body.dump(), "application/json");
}

const SandboxProduct* SandboxStore::findProduct(const std::string& productId) const {
    for (const SandboxProduct& product : config_.products) {
        if (product.productId == productId) {
            return &product;
        }
    }
    return nullptr;
}

std::string SandboxStore::priceText(double price) const {
    char amount[32];
    std::snprintf(amount, sizeof amount, "%.2f", price);
    return config_.currencySign + amount;
}

json SandboxStore::saleJson(const Sale& sale) {
    return {{"orderId", sale.orderId},
            {"productId", sale.productId},
            {"purchaseData", sale.purchaseData},
            {"signature", sale.signature}};
}

SandboxStore::Reply SandboxStore::products(const Fields& fields) {
    std::vector<std::string> ids = splitIds(field(fields, "ids"));
    json list = json::array();
    for (const SandboxProduct& product : config_.products) {
        if (ids.empty() || std::find(ids.begin(), ids.end(), product.productId) != ids.end()) {
            list.push_back({{"productId", product.productId},
                            {"price", product.price},
                            {"priceText", priceText(product.price)}});
        }
    }
    return Reply{200, {{"products", list}}};
}

SandboxStore::Reply SandboxStore::purchase(const Fields& fields) {
    std::string account = field(fields, "account");
    std::string productId = field(fields, "productId");
    if (!matches(account, ACCOUNT_PATTERN) || !matches(productId, PRODUCT_PATTERN) ||
        field(fields, "quantity") != "1") {
        return Reply{400, {{"status", "failed"}, {"error", "bad request"}}};
    }
    if (findProduct(productId) == nullptr) {
        return Reply{404, {{"status", "failed"}, {"error", "unknown product"}}};
    }
    PurchaseOutcome outcome = PurchaseOutcome::Purchased;
    if (!outcomes_.empty()) {
        outcome = outcomes_.front();
        outcomes_.erase(outcomes_.begin());
    }
    if (outcome == PurchaseOutcome::Cancelled) {
        return Reply{200, {{"status", "cancelled"}}};
    }
    if (outcome == PurchaseOutcome::Failed) {
        return Reply{200, {{"status", "failed"}, {"error", "payment declined"}}};
    }
    bool owned = std::any_of(sales_.begin(), sales_.end(), [&](const Sale& sale) {
        return sale.account == account && sale.productId == productId && !sale.consumed;
    });
    if (owned) {
        return Reply{200, {{"status", "itemAlreadyOwned"}}};
    }
    Sale sale;
    std::uint64_t number = nextOrder_++;
    sale.orderId = "SBX." + std::to_string(number);
    sale.account = account;
    sale.productId = productId;
    sale.purchaseData = json{{"orderId", sale.orderId},
                             {"productId", productId},
                             {"purchaseTime", nowMs()},
                             {"purchaseState", 0},
                             {"purchaseToken", "sbx-token-" + std::to_string(number)}}
                            .dump();
    sale.signature = config_.signingKey->sign(sale.purchaseData);
    if (sale.signature.empty()) {
        return Reply{500, {{"status", "failed"}, {"error", "cannot sign"}}};
    }
    sales_.push_back(sale);
    json body = saleJson(sale);
    body["status"] = "purchased";
    return Reply{200, body};
}

SandboxStore::Reply SandboxStore::purchases(const Fields& fields) {
    std::string account = field(fields, "account");
    if (!matches(account, ACCOUNT_PATTERN)) {
        return Reply{400, {{"error", "bad account"}}};
    }
    json list = json::array();
    for (const Sale& sale : sales_) {
        if (sale.account == account && !sale.consumed) {
            list.push_back(saleJson(sale));
        }
    }
    return Reply{200, {{"purchases", list}}};
}

SandboxStore::Reply SandboxStore::acknowledge(const Fields& fields) {
    std::string account = field(fields, "account");
    std::string orderId = field(fields, "orderId");
    for (Sale& sale : sales_) {
        if (sale.account == account && sale.orderId == orderId) {
            sale.acknowledged = true;
            return Reply{200, {{"status", "ok"}}};
        }
    }
    return Reply{404, {{"status", "unknownOrder"}}};
}

SandboxStore::Reply SandboxStore::consume(const Fields& fields) {
    std::string account = field(fields, "account");
    std::string productId = field(fields, "productId");
    for (Sale& sale : sales_) {
        if (sale.account == account && sale.productId == productId && !sale.consumed) {
            sale.consumed = true;
            json body = {{"status", "ok"}, {"purchase", saleJson(sale)}};
            return Reply{200, body};
        }
    }
    return Reply{404, {{"status", "notOwned"}}};
}

}  // namespace server::store
