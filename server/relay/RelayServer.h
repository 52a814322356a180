// The local stand-ins for the statistics relay, the leaderboard relay, the
// statistics endpoint, the funnel service, the remote error log and the remoting gateway
// ("InitService" and "CallsService"). Each request is checked, decoded and
// kept in a journal for tests; a malformed one is answered 400 and logged
// without its secret fields. A relay post is taken only with the token the
// web API holds for its user, a gateway call only with the user's services
// password.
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

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server::relay {

// The web API's record of its users, which the relays and the gateway check
// a caller against.
class UserCredentials {
public:
    virtual ~UserCredentials() = default;
    // Whether the token is the one the web API last checked for the user and
    // has not expired; for a guest, who has no token, the text "null" when
    // the web API gave the guest id out and it was not merged away.
    virtual bool tokenBelongsTo(const std::string& userId, const std::string& token) const = 0;
    // Whether the password is the services password the web API gives the user.
    virtual bool isServicesPassword(const std::string& userId,
                                    const std::string& password) const = 0;
};

struct RelayConfig {
    // The reply of "InitService.initGame" for a user id.
    std::function<nlohmann::json(const std::string& userId)> initGame;
    common::HttpLimits limits = relayLimits();

    static common::HttpLimits relayLimits() {
        common::HttpLimits limits;
        // Statistics batches are larger than the web API's forms.
        limits.maxBodyBytes = 512 * 1024;
        return limits;
    }
};

// One post to a statistics or leaderboard relay.
struct RelayPostRecord {
    std::string userId;
    // "null" when the client had no token. Kept for tests; never logged.
    std::string token;
    // Whether hash is the MD5 of token followed by userId.
    bool hashValid = false;
    // Whether the post was taken: a valid hash and the user's own token.
    bool accepted = false;
    // The decoded batch: a JSON list of records.
    nlohmann::json records;
};

struct GatewayCallRecord {
    std::string target;
    nlohmann::json header;
    nlohmann::json arguments;
};

class RelayServer : public common::HttpService {
public:
    static constexpr const char* STATS_RELAY_PATH = "/relay/stats";
    static constexpr const char* LEADERBOARD_RELAY_PATH = "/relay/leaderboard";
    static constexpr const char* STATS_PATH = "/stats";
    static constexpr const char* LOG_PATH = "/log";
    static constexpr const char* GATEWAY_PATH = "/gateway";
    // The funnel service's step and loading-time paths under its host.
    static constexpr const char* FUNNEL_STEP_PREFIX = "/neritStats/index.php/funnel/add/";
    static constexpr const char* FUNNEL_STEP_SUFFIX = "/velmor";
    static constexpr const char* LOADING_TIME_PATH =
        "/mirrowStats/index.php/loading_stats/load_time2";
    // Each journal keeps this many entries, the newest.
    static constexpr std::size_t MAX_JOURNAL = 1000;

    // The credentials must outlive the server.
    explicit RelayServer(const UserCredentials& credentials, RelayConfig config = {});
    ~RelayServer() override;
    // Addresses by init-reply key: "awsRelayEndpoint", "awsLBRelayEndpoint",
    // "mobileStatsEndpoint", "loggingEndpoint", and "gateway".
    std::map<std::string, std::string> endpoints() const;

    std::vector<RelayPostRecord> statsRelayPosts() const;
    std::vector<RelayPostRecord> leaderboardRelayPosts() const;
    // The "data" lists of the statistics endpoint.
    std::vector<nlohmann::json> statsPosts() const;
    // {log, userId, platform} of each remote error log post.
    std::vector<nlohmann::json> errorLogs() const;
    std::vector<GatewayCallRecord> gatewayCalls() const;
    // The funnel host: this server's base address.
    std::string funnelHost() const { return baseUrl(); }
    // The funnel steps received, in order.
    std::vector<std::string> funnelSteps() const;
    // {step, time} of each loading-time report.
    std::vector<nlohmann::json> loadingTimes() const;
    void clearJournal();

    // The gateway's reply to one AMF request packet (public for fixtures).
    std::string answerGateway(const std::string& packetBytes);

private:
    void routes(httplib::Server& http) override;
    void relay(const httplib::Request& request, httplib::Response& response,
               std::vector<RelayPostRecord>& journal, const char* name);

    const UserCredentials& credentials_;
    RelayConfig config_;
    mutable std::mutex mutex_;
    std::vector<RelayPostRecord> statsRelay_;
    std::vector<RelayPostRecord> leaderboardRelay_;
    std::vector<nlohmann::json> stats_;
    std::vector<nlohmann::json> logs_;
    std::vector<GatewayCallRecord> calls_;
    std::vector<std::string> funnelSteps_;
    std::vector<nlohmann::json> loadingTimes_;
};

}  // namespace server::relay
