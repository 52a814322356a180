// The sender of the live statistics records (online presence, attempts,
// round ends, bot statistics, joker use, guest merge) to the statistics
// relay. Every record function appends to the batch and posts it at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/bind/Subscription.h"
#include "services/stats/StatsEnvironment.h"

namespace frame::models {
class GameModel;
}

namespace services::stats {

class StatCalls {
public:
    static constexpr std::int64_t ONLINE_PERIOD_MS = 300000;
    // Records wait in the batch only while no game model is set; beyond this
    // many the oldest are dropped.
    static constexpr std::size_t MAX_BATCH = 32;

    // Not owned; set by the first world-engine init.
    static frame::models::GameModel* gameModel;
    static bool ticketPaidTournament;
    static bool ticketPaidPvp;

    static void setEnvironment(StatsEnvironment environment);
    // Back to the state at the start of a run (tests, account switch of a test).
    static void resetState();

    static void init();
    static void reset();
    static void recordJokerUse();
    static void recordPvpAttempt(bool opponent);
    static void recordTourneyAttempt();
    static void recordPvpEnd(bool opponent);
    static void recordPvpBotStats();
    static void recordTourneyEnd(std::int32_t round, std::int32_t tournamentType);
    static void recordTourneyBotStats(std::int32_t round, bool isFinal);
    static void recordOnline();
    static void mobileMerge(const std::string& guestId);
    static void sendBatch();

    static const std::string& gameId();
    // JSON null before the first reset.
    static const nlohmann::json& instanceId();
    static const nlohmann::json& batch();
    static bool onlineTimerArmed();

    // Shared with the leaderboard sender.
    static std::string lowerPlatform();
    static std::int64_t unixNowMs();
    static std::optional<std::string> accountToken();

private:
    static nlohmann::json base(const char* type);
    // base() with the uid, instance and saloon that every game record carries.
    static nlohmann::json gameRecord(const char* type, const std::string& userId);
    static nlohmann::json roundEnd(const char* type);
    static nlohmann::json botStats(const char* type);
    static std::string uid();
    static std::string botId(std::int32_t round);
    // The round being played: the model's round counted from 1.
    static std::int32_t nextRound();
    // "facebook_" or "guest_" and the platform, by the current login.
    static std::string sessionPlatform();
    static std::int32_t tournamentRounds();
    static void append(nlohmann::json record);
    static void armOnlineTimer();
};

}  // namespace services::stats
