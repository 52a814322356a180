/*
 * Builds the client's web calls: API posts, statistics for two separate services, funnel steps and
 * social shares, all sent through caller_. What it needs from the rest of the program comes from
 * environment_, whose callbacks and pointers may be empty, so they are checked before use.
 * Statistics are first queued in the stored user record and need a non-empty endpoint from
 * setEndpoints(). Shares wait in pendingShares_ until the publish permission is there.
 */
#include "services/web/CallsMap.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

#include "frame/context/SetupMap.h"
#include "frame/core/utils/LogUtil.h"
#include "frame/storage/StorageManager.h"
#include "platform/codec/Json.h"
#include "platform/codec/Md5.h"
#include "platform/debug/Log.h"
#include "platform/runtime/TimerQueue.h"

namespace services::web {

namespace http = platform::http;
using frame::context::SetupMap;
using platform::codec::Md5;

namespace {

constexpr const char* MODULE = "web";
constexpr const char* UNIDENTIFIED = "unidentified";

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Clears the field first, so an old address does not outlive a new reply. A missing, null or empty
// value quietly means no endpoint; a value of another type or a refused address means the same,
// with a warning.
void applyEndpoint(const nlohmann::json& reply, const char* key, std::string& field) {
    field.clear();
    auto found = reply.find(key);
    if (found == reply.end() || found->is_null() ||
        (found->is_string() && found->get_ref<const std::string&>().empty())) {
        return;
    }
    if (!found->is_string() || !http::isAllowedRemoteUrl(found->get<std::string>())) {
        platform::debug::Log::warn(
            MODULE, std::string("ignored ") + key + ": not an address the client may use");
        return;
    }
    field = found->get<std::string>();
}

// Text of 1024 bytes or more is treated as missing: 1023 bytes are kept, 1024 leave the field
// empty.
void applyText(const nlohmann::json& reply, const char* key, std::string& field) {
    field.clear();
    auto found = reply.find(key);
    if (found != reply.end() && found->is_string() &&
        found->get_ref<const std::string&>().size() < 1024) {
        field = found->get<std::string>();
    }
}

}  // namespace

CallsMap::CallsMap(http::HttpClient& client, int timeoutMs) : caller_(client, timeoutMs) {}

CallsMap::~CallsMap() {
    // Ended first, so that callbacks holding a watch see that this object is gone. The log sender
    // captures this without a watch and therefore has to be removed here.
    alive_.end();
    if (remoteLogSender_) {
        frame::core::utils::LogUtil::setRemoteSender(nullptr);
    }
}

// The flag tells the destructor that this object installed the sender. No callbacks are passed, so
// the result of a log call is not reported back.
void CallsMap::installRemoteLogSender() {
    remoteLogSender_ = true;
    frame::core::utils::LogUtil::setRemoteSender(
        [this](const frame::core::utils::RemoteLogRequest& request) {
            caller_.call(request.endpoint, nullptr, nullptr,
                         http::FormFields(request.fields.begin(), request.fields.end()));
        });
}

void CallsMap::setEnvironment(CallsMapEnvironment environment) {
    environment_ = std::move(environment);
}

// Replaces the whole set each time: whatever the reply lacks is cleared, and a reply that is not
// an object clears everything set here.
void CallsMap::setEndpoints(const nlohmann::json& reply) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& source = reply.is_object() ? reply : empty;
    applyEndpoint(source, "mobileStatsEndpoint", STATS_ENDPOINT);
    applyEndpoint(source, "awsInitEndpoint", AWS_INIT_ENDPOINT);
    applyEndpoint(source, "awsRelayEndpoint", AWS_RELAY_ENDPOINT);
    applyEndpoint(source, "awsLBRelayEndpoint", AWS_LB_RELAY_ENDPOINT);
    applyEndpoint(source, "xPromoStatEp", CROSS_PROMO_STATS_ENDPOINT);
    applyEndpoint(source, "awsLBInitEndpoint", AWS_LB_INIT_ENDPOINT);
    auto compat = source.find("isBrowserAWSCompat");
    // Needs a JSON true; text such as "true" leaves it off.
    IS_BROWSER_AWS_COMPAT = compat != source.end() && compat->is_boolean() && compat->get<bool>();
    applyText(source, "awsPartitionKey", AWS_PARTITION_KEY);
    applyText(source, "awsStreamName", AWS_STREAM_NAME);
    applyText(source, "awsLBStreamName", AWS_LB_STREAM_NAME);
}

void CallsMap::resetEndpoints() {
    setEndpoints(nlohmann::json::object());
    // Cleared separately because setEndpoints() does not touch it.
    FUNNEL_ENDPOINT.clear();
}

// The match with "Amazon" is exact and comes before lower-casing. Other names are just lowered, so
// "iOS" gives "ios".
std::string CallsMap::platformText() {
    if (SetupMap::PLATFORM == "Amazon") {
        return "aws";
    }
    return lower(SetupMap::PLATFORM);
}

// An empty result means there is no API address, which post() checks for. Nothing is put between
// the two parts, so the path has to bring its own leading slash.
std::string CallsMap::apiUrl(const std::string& path) {
    if (!SetupMap::API_PATH || SetupMap::API_PATH->empty()) {
        return "";
    }
    return *SetupMap::API_PATH + path;
}

std::string CallsMap::userId() const {
    return environment_.userId ? environment_.userId() : UNIDENTIFIED;
}

// A missing token becomes NULL_TEXT instead of being left out, and the hashes are built from that
// same text.
std::string CallsMap::tokenText() const {
    std::optional<std::string> token = environment_.token ? environment_.token() : std::nullopt;
    return token ? *token : NULL_TEXT;
}

std::string CallsMap::text(const std::function<std::string()>& source) const {
    return source ? source() : std::string();
}

void CallsMap::post(const std::string& path, http::FormFields fields, OnReply onComplete,
                    OnError onError) {
    std::string url = apiUrl(path);
    if (url.empty()) {
        platform::debug::Log::warn(MODULE, "no web API address: " + path + " not sent");
        // Runs onError before post() returns, so a caller must be ready for it during the call
        // itself.
        if (onError) {
            onError();
        }
        return;
    }
    caller_.call(url, std::move(onComplete), std::move(onError), std::move(fields));
}

void CallsMap::initMobi(OnReply onComplete, OnError onError) {
    // Both are read once, so the hash is made from exactly the values sent as fields. It joins id,
    // token and key without separators, so their order matters.
    std::string id = userId();
    std::string token = tokenText();
    http::FormFields fields{{"userId", id},
                            {"token", token},
                            {"platform", platformText()},
                            {"ver", SetupMap::VERSION},
                            {"hash", Md5::hex(id + token + SetupMap::SECRET_KEY)},
                            {"os", text(environment_.os)},
                            {"manufacturer", text(environment_.manufacturer)},
                            {"model", text(environment_.model)}};
    post("/initMobi", std::move(fields), std::move(onComplete), std::move(onError));
}

void CallsMap::initMobiGuest(OnReply onComplete, OnError onError) {
    std::string id = userId();
    // The placeholder for an unknown user is sent as an empty id here. The hash of this call is
    // made from the key alone.
    if (id == UNIDENTIFIED) {
        id.clear();
    }
    std::string mac = SetupMap::SKIP_MAC_SENDING ? "" : text(environment_.macAddress);
    http::FormFields fields{{"userId", id},
                            {"platform", platformText()},
                            {"ver", SetupMap::VERSION},
                            {"mac", mac},
                            {"hash", Md5::hex(SetupMap::SECRET_KEY)},
                            {"os", text(environment_.os)},
                            {"manufacturer", text(environment_.manufacturer)},
                            {"model", text(environment_.model)}};
    post("/initMobiGuest", std::move(fields), std::move(onComplete), std::move(onError));
}

void CallsMap::getFBData(OnReply onComplete) {
    std::string id = userId();
    std::string token = tokenText();
    http::FormFields fields{
        {"userId", id}, {"token", token}, {"hash", Md5::hex(id + token + SetupMap::SECRET_KEY)}};
    // No error callback is passed, so the caller hears nothing of a failure.
    post("/getFBData", std::move(fields), std::move(onComplete), nullptr);
}

void CallsMap::mergeGuestToFB(const std::string& guestId, const std::string& guestPassword,
                              OnReply onComplete, OnError onError) {
    // The hash follows initMobi(): the current user's id and token, then the key. The guest fields
    // do not enter it.
    std::string id = userId();
    std::string token = tokenText();
    http::FormFields fields{{"userId", id},
                            {"guestId", guestId},
                            {"token", token},
                            {"hash", Md5::hex(id + token + SetupMap::SECRET_KEY)},
                            {"platform", platformText()},
                            {"guestPassword", guestPassword}};
    post("/mergeGuestToFb", std::move(fields), std::move(onComplete), std::move(onError));
}

void CallsMap::changeLocale(const std::string& languageCode, const std::string& countryCode) {
    // Without the callback the user counts as not connected and is reported as a guest.
    bool connected = environment_.isFBConnected && environment_.isFBConnected();
    http::FormFields fields{{"uid", userId()},
                            {"is_guest", connected ? "false" : "true"},
                            {"lang_code", languageCode},
                            {"country", countryCode}};
    post("/changeLocale", std::move(fields), nullptr, nullptr);
}

void CallsMap::verifyPayment(const PaymentProduct& product, const PaymentPurchase& purchase,
                             const std::string& platform, OnReply onComplete, OnError onError) {
    std::string id = userId();
    bool guest = environment_.isRegisteredGuest && environment_.isRegisteredGuest();
    // The comparison is exact: any text other than "iOS" takes the Android path and sends the
    // signature. The hash uses this platform argument as given, not platformText().
    bool iOS = platform == "iOS";
    http::FormFields fields{
        {"userId", id},
        {"packageId", product.id},
        {"orderId", purchase.orderId},
        {"receipt", purchase.receipt},
        {"signature", iOS ? "" : purchase.signature},
        {"platform", platform},
        {"currency", product.currency},
        {"isGuest", guest ? "true" : "false"},
        {"sandbox", SetupMap::IS_PRODUCTION ? "false" : "true"},
        {"hash", Md5::hex(id + SetupMap::SECRET_KEY + platform + purchase.orderId + product.id)}};
    post(iOS ? "/verifyiOSPayments" : "/verifyAndroidPayments", std::move(fields),
         std::move(onComplete), std::move(onError));
}

}  // namespace services::web

namespace services::web {

using nlohmann::json;

bool CallsMap::isFBConnected() const {
    return environment_.isFBConnected && environment_.isFBConnected();
}

std::int64_t CallsMap::nowMs() const {
    if (environment_.unixNowMs) {
        return environment_.unixNowMs();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void CallsMap::deleteApprequests(const std::vector<std::string>& requestIds) {
    // The ids travel as JSON text in a single form field: a and b become ["a","b"].
    post("/deleteApprequests", {{"requestIdsJSON", json(requestIds).dump()}}, nullptr, nullptr);
}

// Overwrites keys of the same name in data. The timestamp is in whole seconds, so 1700000000123 ms
// becomes 1700000000. On Amazon a guest's platform reads "guest_aws".
void CallsMap::addCommonStatsFields(json& data) const {
    std::string platform = platformText();
    data["gameId"] = SetupMap::GAME_NAME + "_" + platform;
    data["uid"] = userId();
    data["platform"] = (isFBConnected() ? "facebook_" : "guest_") + platform;
    data["timestamp"] = nowMs() / 1000;
}

// Feeds two queues. The AWS one comes first and gets some types under another name, such as
// "level_fail" as "fail_reason"; "buyer_stats" skips it. The second queue keeps the original type.
void CallsMap::addStatsEvent(const std::string& type, json data, const std::string& category) {
    std::optional<std::string> flatName = type;
    if (type == "bubble_delta") {
        flatName = "moves_left";
    } else if (type == "level_fail") {
        flatName = "fail_reason";
    } else if (type == "helper_pre") {
        flatName = "helper";
    } else if (type == "buyer_stats") {
        flatName.reset();
    }
    if (flatName) {
        json copy = data.is_object() && data.empty() ? json() : data;
        addAWSStatsEvent(*flatName, copy);
    }
    // These award types go to the AWS queue alone.
    if (type == "free_coin_award" || type == "daily_bonus_award" || type == "purchase_award") {
        return;
    }
    if (!SetupMap::SEND_STATS || STATS_ENDPOINT.empty() || environment_.storage == nullptr) {
        return;
    }
    if (!data.is_object()) {
        data = json::object();
    }
    addCommonStatsFields(data);
    json& record = environment_.storage->userData();
    json& stats = record["stats"];
    // The stored form is a pair with the app category at index 0 and the user category at index 1.
    // Anything else is replaced by two empty lists.
    if (!stats.is_array() || stats.size() != 2) {
        stats = json::array({{{"category", APP_STATS_CATEGORY}, {"items", json::array()}},
                             {{"category", USER_STATS_CATEGORY}, {"items", json::array()}}});
    }
    // Any category other than APP_STATS_CATEGORY lands in the user list. stats refers into the
    // stored record, so this edits it in place and the flush below saves it.
    stats[category == APP_STATS_CATEGORY ? 0 : 1]["items"].push_back(
        {{"type", type}, {"data", data}});
    environment_.storage->flushData();
}

void CallsMap::sendStatsEvents(std::optional<json> queue) {
    // Comes before the checks, so it runs even when the other statistics service has no endpoint.
    sendAWSStatsEvents();
    if (!SetupMap::SEND_STATS || STATS_ENDPOINT.empty()) {
        return;
    }
    // The stored queue is used when the caller passes none; a passed queue leaves the stored one
    // untouched.
    if (!queue && environment_.storage != nullptr) {
        json& record = environment_.storage->userData();
        if (auto found = record.find("stats"); found != record.end()) {
            // Taken out, erased and saved before the call is made, so a later call does not send
            // the same events again.
            queue = std::move(*found);
            record.erase("stats");
            environment_.storage->flushData();
        }
    }
    if (queue && !queue->is_null()) {
        caller_.call(STATS_ENDPOINT, nullptr, nullptr,
                     {{"data", platform::codec::Json::stringify({{"data", *queue}})}});
    }
}

void CallsMap::addAWSStatsEvent(const std::string& type, json data) {
    if (!SetupMap::SEND_STATS || AWS_INIT_ENDPOINT.empty() || environment_.storage == nullptr) {
        return;
    }
    if (!data.is_object()) {
        data = json::object();
    }
    // Filled in before type and isGuest, and all of them replace keys of the same name in the
    // event's own data.
    addCommonStatsFields(data);
    data["type"] = type;
    data["isGuest"] = !isFBConnected();
    json& list = environment_.storage->userData()["awsStats"];
    if (!list.is_array()) {
        list = json::array();
    }
    list.push_back(std::move(data));
    // Keeps the newest MAX_AWS_STATS events: one event over the limit removes the one at the
    // front.
    if (list.size() > MAX_AWS_STATS) {
        list.erase(list.begin(),
                   list.begin() + static_cast<std::ptrdiff_t>(list.size() - MAX_AWS_STATS));
    }
    environment_.storage->flushData();
}

void CallsMap::initAWSStats() {
    // Old credentials and any waiting timer go first, so calling this again does not leave two
    // renewals pending.
    awsCredentials_ = nullptr;
    awsTimer_.reset();
    if (!SetupMap::SEND_STATS || AWS_INIT_ENDPOINT.empty() || !IS_BROWSER_AWS_COMPAT) {
        return;
    }
    std::int64_t remaining = 0;
    if (environment_.storage != nullptr) {
        const json& record = environment_.storage->userData();
        auto stored = record.find("awsAuth");
        if (stored != record.end() && stored->is_object() && stored->contains("Expiration") &&
            (*stored)["Expiration"].is_number()) {
            // Expiration is in seconds, and renewal is due 7,200,000 ms, or two hours, before it.
            // Credentials that expire in three hours leave 10,800,000 - 7,200,000 = 3,600,000 ms,
            // so the timer waits one hour.
            remaining = static_cast<std::int64_t>((*stored)["Expiration"].get<double>() * 1000) -
                        7'200'000 - nowMs();
        }
    }
    // Missing, expired or nearly expired credentials are requested at once, and so they are when
    // no timer queue exists to wait with.
    if (remaining <= 0 || environment_.timers == nullptr) {
        requestAWSCredentials();
        return;
    }
    // The callback captures this, so it tests the watch before it touches any member.
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    awsTimer_ = environment_.timers->callLater(remaining, [this, alive] {
        if (alive) {
            requestAWSCredentials();
        }
    });
}

// Asks for new credentials and stores them with the user data, where initAWSStats() later reads
// their expiry. The hash here joins token and id in that order, without the key used by the API
// posts.
void CallsMap::requestAWSCredentials() {
    std::string id = userId();
    std::string token = tokenText();
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    caller_.call(AWS_INIT_ENDPOINT,
                 [this, alive](const std::string& reply) {
                     if (!alive) {
                         return;
                     }
                     auto parsed = platform::codec::Json::parse(reply, {64 * 1024, 16});
                     // A reply that is not a JSON object is dropped, leaving awsCredentials_ and
                     // the stored copy as they were.
                     if (!parsed || !parsed.value().is_object()) {
                         return;
                     }
                     awsCredentials_ = parsed.value();
                     if (environment_.storage != nullptr) {
                         environment_.storage->userData()["awsAuth"] = awsCredentials_;
                         environment_.storage->flushData();
                     }
                 },
                 nullptr, {{"userId", id}, {"token", token}, {"hash", Md5::hex(token + id)}});
}

void CallsMap::funnel(const std::string& step) {
    // insert() reports whether the step is new, so each step is handled once per object. It counts
    // as seen even while there is no endpoint, and is then not sent later.
    if (!funnelSteps_.insert(step).second) {
        return;
    }
    if (!FUNNEL_ENDPOINT.empty()) {
        caller_.call(FUNNEL_ENDPOINT + "/" + step + "/" + SetupMap::GAME_NAME, nullptr, nullptr);
    }
}

// True means the user is not connected and the share must stop, even if there was no prompt to
// show. The share is not kept for later.
bool CallsMap::promptedToConnect() {
    if (isFBConnected()) {
        return false;
    }
    if (environment_.showConnectPrompt) {
        environment_.showConnectPrompt();
    }
    return true;
}

void CallsMap::shareReachLevel(int level) {
    if (!promptedToConnect()) {
        // The level is sent as the share's id; the shares below send just their type.
        shareCall("level", std::to_string(level));
    }
}

// The other arguments of the shares below are not sent.
void CallsMap::shareSurpassFriend(const std::string&, int) {
    if (!promptedToConnect()) {
        shareCall("bonus");
    }
}

void CallsMap::shareUnlockCity(int) {
    if (!promptedToConnect()) {
        shareCall("location");
    }
}

void CallsMap::shareWinBonus(int) {
    if (!promptedToConnect()) {
        shareCall("bonus");
    }
}

void CallsMap::shareWinDuel(int) {
    if (!promptedToConnect()) {
        shareCall("duel");
    }
}

void CallsMap::shareWinTourney(int) {
    if (!promptedToConnect()) {
        shareCall("tournament");
    }
}

std::string CallsMap::getShareLink(const std::string& type) {
    return apiUrl("/service_og_post.php/" + type);
}

void CallsMap::shareCall(const std::string& type, std::optional<std::string> id) {
    json data = {{"type", type}};
    if (id) {
        data["id"] = *id;
    }
    // Only the latest share waits: a new one replaces any still pending. With permission it is
    // sent at once, otherwise it stays until permissionsCallback() runs.
    pendingShares_.clear();
    pendingShares_.push_back(SharePost{getShareLink(type), std::move(data)});
    if (hasPublishPermission()) {
        executePendingOGCalls();
    } else if (environment_.requestPublishPermissions) {
        environment_.requestPublishPermissions(PUBLISH_PERMISSION);
    }
}

void CallsMap::executePendingOGCalls() {
    if (!hasPublishPermission()) {
        return;
    }
    for (const SharePost& share : pendingShares_) {
        http::FormFields fields;
        for (const auto& [name, value] : share.data.items()) {
            // Text is taken as it is because dump() would put it in quotes; other values are
            // written as JSON text.
            fields.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
        }
        caller_.call(share.endpoint, nullptr, nullptr, std::move(fields));
    }
    pendingShares_.clear();
}

void CallsMap::permissionsCallback(const std::string& granted) {
    // A substring search, so the permission is also found in a list of several.
    if (granted.find(PUBLISH_PERMISSION) != std::string::npos) {
        setHasPublishPermission(true);
    }
    // Called in either case; without the permission it returns early and the share stays pending.
    executePendingOGCalls();
}

// A stored true or false wins over the member, which answers when there is no storage or no such
// value in it.
bool CallsMap::hasPublishPermission() const {
    if (environment_.storage != nullptr) {
        const json& record = environment_.storage->userData();
        if (auto found = record.find("hasPublishPermission");
            found != record.end() && found->is_boolean()) {
            return found->get<bool>();
        }
    }
    return publishPermission_;
}

void CallsMap::setHasPublishPermission(bool granted) {
    // Set in both places so that the answer also holds without storage.
    publishPermission_ = granted;
    if (environment_.storage != nullptr) {
        environment_.storage->userData()["hasPublishPermission"] = granted;
        environment_.storage->flushData();
    }
}

void CallsMap::rateGame() {
    // Goes on only if the prompt reports true; otherwise no rating event is recorded.
    if (!environment_.openRatingPrompt || !environment_.openRatingPrompt()) {
        return;
    }
    addStatsEvent("rating", {{"rated", 1}}, APP_STATS_CATEGORY);
    // Sends the queue right away, so the rating just added goes out with whatever was already
    // waiting.
    sendStatsEvents();
}

void CallsMap::contactUs(const std::string& username, const std::string& userId) {
    if (!SetupMap::CONTACT_US_MAIL || !environment_.openUrl) {
        return;
    }
    // Keeps the part before the first underscore: "Anna_12" gives "Anna". Without an underscore
    // find() returns npos and the whole name stays.
    std::string name = username.substr(0, username.find('_'));
    std::string subject = "Mobile App feedback from " + name + " (" + userId + ") [" +
                          text(environment_.os) + ", " + text(environment_.manufacturer) + " " +
                          text(environment_.model) + "]";
    // The subject holds spaces and brackets and may hold "&", so it has to be encoded to stay one
    // parameter of the address.
    environment_.openUrl("mailto:" + *SetupMap::CONTACT_US_MAIL +
                         "?subject=" + http::urlEncode(subject));
}

}  // namespace services::web
