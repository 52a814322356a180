// The web API of the local servers ("/initMobi", "/initMobiGuest",
// "/getFBData", "/mergeGuestToFb", "/changeLocale", "/verifyiOSPayments",
// "/verifyAndroidPayments" under "/api") and the sandbox social network
// (under "/sandbox/social"), on 127.0.0.1. Every signed request's hash is
// checked against the secret key of the settings; a wrong one is refused
// with 403 and journalled. Requests are served on the service's own threads
// and serialised by one lock; the journal keeps no tokens, receipts,
// signatures or hashes.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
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
#include "server/web/SandboxSocialNetwork.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server::game {
class PlayerStore;
}

namespace server::web {

class WebLedger;

struct WebApiConfig {
    // From the settings file; never a literal, never logged.
    std::string secretKey;
    // The sandbox store's public key as the settings carry it
    // (ANDROID_PUBLIC_KEY): every Android receipt's signature is checked
    // with it. Without a usable key no purchase is verified.
    std::string storePublicKey;
    // The local game servers, "host:port".
    std::vector<std::string> gameServers;
    // Addresses of the other local services by init-reply key
    // ("mobileStatsEndpoint", "loggingEndpoint", "awsRelayEndpoint",
    // "awsLBRelayEndpoint", "leaderboardApi", "lbhistoryApi", "xpromoUrl", ...).
    std::map<std::string, std::string> endpoints;
    // Base of the remote assets; empty: this server's "/assets/".
    std::string assetPath;
    // The dictionaries this server hands out under its "/assets/", one
    // "<language code>.json" each; empty: none.
    std::filesystem::path dictionaryFolder;
    std::vector<SandboxUser> sandboxUsers;
    // The shared player store (the game server's); null opens one in memory.
    server::game::PlayerStore* players = nullptr;
    // Unix seconds; the system clock when empty.
    std::function<std::int64_t()> nowSeconds;
    std::int64_t tokenLifetimeSeconds = 2 * 3600;
    common::HttpLimits limits;
    // Whether the newcomer package is on offer ("introPackageOn") to players
    // who have bought nothing yet.
    bool newcomerOffer = false;
    // The user ids the init reply names as developers ("developerUsers").
    std::vector<std::string> developerUsers;
};

struct WebJournalEntry {
    std::string path;
    std::map<std::string, std::string> fields;
    // Set for requests that carry or need a hash.
    std::optional<bool> hashValid;
    int status = 0;
};

enum class WebFault { ServerError, NotJson, Hang };

class WebApiServer : public common::HttpService {
public:
    static constexpr const char* API_PREFIX = "/api";
    static constexpr const char* SOCIAL_PREFIX = "/sandbox/social";
    static constexpr int MERGED = 700;
    static constexpr int MERGE_UNKNOWN_GUEST = 701;
    static constexpr int MERGE_BAD_TOKEN = 702;
    static constexpr int MERGE_REFUSED = 703;
    // The merge did not carry the guest's own services password.
    static constexpr int MERGE_NOT_THE_GUESTS_OWNER = 704;
    static constexpr int VERIFIED = 800;
    static constexpr int NOT_VERIFIED = 801;

    explicit WebApiServer(WebApiConfig config);
    ~WebApiServer() override;

    std::string apiPath() const { return baseUrl() + API_PREFIX; }
    std::string socialPath() const { return baseUrl() + SOCIAL_PREFIX; }

    // The services password the init reply gives a user.
    std::string servicesHashFor(const std::string& userId) const;
    // The services password of a user id under the secret of the player
    // database (WebLedger::servicesSecret), which the client never holds.
    static std::string servicesPassword(const std::string& userId, const std::string& secret);

    // Test hooks.
    std::vector<WebJournalEntry> journal() const;
    void clearJournal();
    // The next `times` requests to the path (such as "/initMobi") fail so.
    void injectFault(const std::string& path, WebFault fault, int times = 1);
    // Ends every request held by a Hang fault (with a 500).
    void releaseHung();
    void refuseMerges(bool refuse);
    int purchaseCount(const std::string& userId) const;
    bool isActiveGuest(const std::string& guestId) const;

private:
    using Fields = std::map<std::string, std::string>;
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };

    bool readyToStart() override;
    void routes(httplib::Server& http) override;
    void onStop() override;
    void serveApi(const std::string& path, const httplib::Request& request,
                  httplib::Response& response,
                  Reply (WebApiServer::*handler)(const Fields&, WebJournalEntry&));
    Reply initMobi(const Fields& fields, WebJournalEntry& entry);
    Reply initMobiGuest(const Fields& fields, WebJournalEntry& entry);
    Reply getFBData(const Fields& fields, WebJournalEntry& entry);
    Reply mergeGuestToFb(const Fields& fields, WebJournalEntry& entry);
    Reply changeLocale(const Fields& fields, WebJournalEntry& entry);
    Reply verifyPayments(const Fields& fields, WebJournalEntry& entry);
    // Why an Android receipt is not the store's sale of the claimed package
    // and order; nothing when it is.
    std::optional<std::string> receiptFault(const Fields& fields) const;
    Reply socialToken(const Fields& fields);
    Reply socialGraph(const std::string& subject, const std::string& edge, const Fields& query);

    bool checkHash(const Fields& fields, const std::string& signedText,
                   WebJournalEntry& entry) const;
    nlohmann::json initReply(const std::string& userId, bool firstRun) const;
    void recordSocialName(const std::string& userId);
    // Keeps the token the social network vouched for, for the relays.
    void recordCheckedToken(const std::string& userId, const std::string& token);
    std::int64_t now() const;

    WebApiConfig config_;
    std::unique_ptr<server::game::PlayerStore> ownPlayers_;
    server::game::PlayerStore* players_ = nullptr;
    std::unique_ptr<WebLedger> ledger_;
    std::optional<store::StorePublicKey> storeKey_;
    std::string servicesSecret_;
    SandboxSocialNetwork social_;

    mutable std::mutex mutex_;
    std::condition_variable hungReleased_;
    std::uint64_t releaseGeneration_ = 0;
    bool stopping_ = false;
    std::vector<WebJournalEntry> journal_;
    std::map<std::string, std::vector<WebFault>> faults_;
    bool refuseMerges_ = false;
};

}  // namespace server::web
