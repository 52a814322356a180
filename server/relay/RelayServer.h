// The local stand-ins for the statistics relay, the leaderboard relay, the
// statistics endpoint, the funnel service, the remote error log and the remoting gateway
// ("InitService" and "CallsService"). Each request is checked, decoded and
// kept in a journal for tests; a malformed one is answered 400 and logged
// without its secret fields.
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

struct RelayConfig {
    // Checks the services password of the gateway's "userData" header; when
    // empty, every header is accepted.
    std::function<bool(const std::string& userId, const std::string& password)> checkPassword;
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

    explicit RelayServer(RelayConfig config = {});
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
