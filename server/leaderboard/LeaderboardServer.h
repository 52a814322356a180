// The local leaderboard and hall-of-fame services. Each is a form post with
// one field "data" holding a JSON request: a board {country, metric, value,
// period, modifier, gid, uid} at BOARD_PATH (the launch parameter
// "leaderboardApi"), the hall of fame {period "history", gid} at
// HISTORY_PATH ("lbhistoryApi"). A request that is too large, not JSON or
// has a field of the wrong type or range is answered 400 and logged.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/common/HttpService.h"
#include "server/leaderboard/LeaderboardStore.h"

namespace server::leaderboard {

struct LeaderboardConfig {
    // Not owned; must outlive the server.
    LeaderboardStore* store = nullptr;
    // Seconds since the epoch; the system clock when empty.
    std::function<std::int64_t()> nowSeconds;
    common::HttpLimits limits = serviceLimits();

    static common::HttpLimits serviceLimits() {
        common::HttpLimits limits;
        limits.maxBodyBytes = 8 * 1024;
        return limits;
    }
};

class LeaderboardServer : public common::HttpService {
public:
    static constexpr const char* BOARD_PATH = "/lb/board";
    static constexpr const char* HISTORY_PATH = "/lb/history";
    static constexpr std::size_t MAX_DATA_BYTES = 2048;
    static constexpr std::int64_t MAX_VALUE = 1'000'000'000'000;

    explicit LeaderboardServer(LeaderboardConfig config);
    ~LeaderboardServer() override;

    // Addresses by init-reply key: "leaderboardApi" and "lbhistoryApi".
    std::map<std::string, std::string> endpoints() const;

    // The reply to one "data" text, or nullopt when the request is refused (logged).
    std::optional<nlohmann::json> answerBoard(const std::string& data) const;
    std::optional<nlohmann::json> answerHistory(const std::string& data) const;

private:
    bool readyToStart() override;
    void routes(httplib::Server& http) override;
    std::int64_t nowSeconds() const;

    LeaderboardConfig config_;
};

}  // namespace server::leaderboard
