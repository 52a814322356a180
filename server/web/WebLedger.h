// The web API's own tables in the shared player database: guest ids and
// their merges, each player's locale, verified purchases (one credit per
// order id), the social token the web API last checked for each user (as a
// digest, with its expiry) and the server's own secret behind the services
// passwords. Every query is a prepared statement with bound parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace server::web {

enum class MergeResult { Merged, UnknownGuest, AlreadyMerged, Failed };
enum class PurchaseResult { Credited, AlreadyCredited, OrderOfAnotherUser, Failed };

struct PurchaseRow {
    std::string orderId;
    std::string userId;
    std::string packageId;
    std::string platform;
};

class WebLedger {
public:
    // The ledger on a database its owner keeps open, or nullptr (logged)
    // when the tables cannot be made.
    static std::unique_ptr<WebLedger> open(sqlite3* database);
    // Its tables, which the player store may create when it opens.
    static std::vector<std::string> schema();

    std::optional<std::string> mintGuest(std::int64_t nowSeconds);
    // A guest id that was minted here and not merged away.
    bool isActiveGuest(const std::string& guestId) const;
    MergeResult merge(const std::string& guestId, const std::string& socialId,
                      std::int64_t nowSeconds);
    std::optional<std::string> mergedInto(const std::string& guestId) const;

    std::optional<std::string> locale(const std::string& userId) const;
    bool setLocale(const std::string& userId, const std::string& locale,
                   const std::string& country);

    PurchaseResult recordPurchase(const PurchaseRow& purchase, std::int64_t nowSeconds);
    int purchaseCount(const std::string& userId) const;

    // The user's social token, checked by the web API, until it expires.
    bool recordToken(const std::string& userId, const std::string& token,
                     std::int64_t expiresSeconds);
    bool tokenIsCurrent(const std::string& userId, const std::string& token,
                        std::int64_t nowSeconds) const;

    // A random secret made once for this database and never sent anywhere;
    // nothing when it can be neither read nor made.
    std::optional<std::string> servicesSecret();

private:
    explicit WebLedger(sqlite3* database) : database_(database) {}
    sqlite3* database_;  // not owned
};

}  // namespace server::web
