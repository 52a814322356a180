// The catalogue of the web API: every call under SetupMap::API_PATH with its
// fields and its signature, and the endpoints that each init reply supplies.
// A signed call carries `hash`, the MD5 of a fixed concatenation of request
// values and the secret key SetupMap::SECRET_KEY, which is never sent or
// logged; an absent value joins the concatenation, and the form, as "null".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/bind/Subscription.h"
#include "platform/http/HttpClient.h"
#include "platform/mvc/OwnerToken.h"
#include "services/web/ScriptCaller.h"

namespace frame::storage {
class StorageManager;
}
namespace platform::runtime {
class TimerQueue;
}

namespace services::web {

// What the catalogue reads of the account, the local store and the device.
// Empty members give the defaults noted.
struct CallsMapEnvironment {
    std::function<std::string()> userId;                // "unidentified"
    std::function<std::optional<std::string>()> token;  // none
    std::function<bool()> isFBConnected;                // false
    std::function<bool()> isRegisteredGuest;            // false
    std::function<std::string()> os;                    // ""
    std::function<std::string()> manufacturer;          // ""
    std::function<std::string()> model;                 // ""
    // The first non-empty hardware address of the network interfaces.
    std::function<std::string()> macAddress;  // ""

    // The per-user records "stats", "awsStats", "awsAuth" and
    // "hasPublishPermission"; without it nothing is queued or stored.
    frame::storage::StorageManager* storage = nullptr;
    // The delayed credentials request of initAWSStats; without it the
    // request is sent at once.
    platform::runtime::TimerQueue* timers = nullptr;
    std::function<std::int64_t()> unixNowMs;  // the wall clock
    // The connect prompt ("alert_fb_connect") that a guest's share opens.
    std::function<void()> showConnectPrompt;
    // UserModel::requestPublishPermissions.
    std::function<void(const std::string& permission)> requestPublishPermissions;
    // Opens the rate-this-app prompt; false when the extension is missing.
    std::function<bool()> openRatingPrompt;
    // The runtime's open-address function (the mail app for "mailto:").
    std::function<void(const std::string& url)> openUrl;
};

struct SharePost {
    std::string endpoint;
    nlohmann::json data;
};

struct PaymentProduct {
    std::string id;
    std::string currency;
};

struct PaymentPurchase {
    std::string orderId;
    std::string receipt;
    std::string signature;
};

class CallsMap {
public:
    static constexpr const char* APP_STATS_CATEGORY = "appStats";
    static constexpr const char* USER_STATS_CATEGORY = "userStats";
    static constexpr const char* PUBLISH_PERMISSION = "publish_actions";
    static constexpr const char* NULL_TEXT = "null";

    // Endpoints of the latest init reply; empty switches the feature off.
    static inline std::string STATS_ENDPOINT;
    static inline std::string AWS_INIT_ENDPOINT;
    static inline std::string AWS_RELAY_ENDPOINT;
    static inline std::string AWS_LB_RELAY_ENDPOINT;
    static inline std::string CROSS_PROMO_STATS_ENDPOINT;
    static inline bool IS_BROWSER_AWS_COMPAT = false;
    static inline std::string AWS_PARTITION_KEY;
    static inline std::string AWS_STREAM_NAME;
    static inline std::string AWS_LB_INIT_ENDPOINT;
    static inline std::string AWS_LB_STREAM_NAME;
    static inline std::string FUNNEL_ENDPOINT;

    using OnReply = ScriptCaller::OnComplete;
    using OnError = ScriptCaller::OnError;

    // The client must outlive the catalogue.
    explicit CallsMap(platform::http::HttpClient& client,
                      int timeoutMs = ScriptCaller::DEFAULT_TIMEOUT_MS);
    // Takes back the remote error log's sender when it installed one.
    ~CallsMap();
    CallsMap(const CallsMap&) = delete;
    CallsMap& operator=(const CallsMap&) = delete;

    // Makes the remote error log post through this catalogue's caller; its
    // replies and failures are ignored.
    void installRemoteLogSender();

    void setEnvironment(CallsMapEnvironment environment);
    ScriptCaller& scriptCaller() { return caller_; }

    // Sets every endpoint field from an init reply: a key that is missing, not
    // a text, or not an address the client may use (https, or http to
    // loopback) empties its field.
    static void setEndpoints(const nlohmann::json& reply);
    static void resetEndpoints();

    void initMobi(OnReply onComplete, OnError onError);
    void initMobiGuest(OnReply onComplete, OnError onError);
    void getFBData(OnReply onComplete);
    // guestPassword is the guest's own services password, the proof that the
    // guest being merged is the caller's.
    void mergeGuestToFB(const std::string& guestId, const std::string& guestPassword,
                        OnReply onComplete, OnError onError);
    void changeLocale(const std::string& languageCode, const std::string& countryCode);
    // platform is the store's own text, "iOS" or "Android".
    void verifyPayment(const PaymentProduct& product, const PaymentPurchase& purchase,
                       const std::string& platform, OnReply onComplete, OnError onError);

    void deleteApprequests(const std::vector<std::string>& requestIds);

    // The statistics queue of the per-user record "stats".
    void addStatsEvent(const std::string& type, nlohmann::json data,
                       const std::string& category = APP_STATS_CATEGORY);
    void sendStatsEvents(std::optional<nlohmann::json> queue = std::nullopt);
    void addAWSStatsEvent(const std::string& type, nlohmann::json data);
    void initAWSStats();
    void sendAWSStatsEvents(const nlohmann::json& record = nullptr) { (void)record; }
    void awsStatsCallback(const nlohmann::json& record = nullptr) { (void)record; }
    const nlohmann::json& awsCredentials() const { return awsCredentials_; }
    void funnel(const std::string& step);

    void shareReachLevel(int level);
    void shareSurpassFriend(const std::string& friendId, int wins);
    void shareUnlockCity(int cityIndex);
    void shareWinBonus(int coins);
    void shareWinDuel(int coins);
    void shareWinTourney(int coins);
    void shareCall(const std::string& type, std::optional<std::string> id = std::nullopt);
    static std::string getShareLink(const std::string& type);
    void executePendingOGCalls();
    void permissionsCallback(const std::string& granted);
    bool hasPublishPermission() const;
    void setHasPublishPermission(bool granted);
    const std::vector<SharePost>& pendingShares() const { return pendingShares_; }

    void rateGame();
    void contactUs(const std::string& username, const std::string& userId);
    // The invite screen's button; does nothing.
    void inviteFriends(const nlohmann::json& friends = nullptr) { (void)friends; }

    // The flat statistics list keeps at most this many records, so it can
    // never outgrow the local store.
    static constexpr std::size_t MAX_AWS_STATS = 500;

    // SetupMap::PLATFORM as the web API takes it: lower case, "aws" for Amazon.
    static std::string platformText();
    // SetupMap::API_PATH followed by the path; "" while no base address is set.
    static std::string apiUrl(const std::string& path);

private:
    std::string userId() const;
    std::string tokenText() const;
    std::string text(const std::function<std::string()>& source) const;
    bool isFBConnected() const;
    std::int64_t nowMs() const;
    void addCommonStatsFields(nlohmann::json& data) const;
    void requestAWSCredentials();
    // True, with the connect prompt shown, for a player who is not socially
    // connected.
    bool promptedToConnect();
    void post(const std::string& path, platform::http::FormFields fields, OnReply onComplete,
              OnError onError);

    ScriptCaller caller_;
    CallsMapEnvironment environment_;
    bool remoteLogSender_ = false;
    std::vector<SharePost> pendingShares_;
    bool publishPermission_ = false;
    nlohmann::json awsCredentials_;
    std::set<std::string> funnelSteps_;
    platform::bind::Subscription awsTimer_;
    platform::mvc::OwnerToken alive_;
};

}  // namespace services::web
