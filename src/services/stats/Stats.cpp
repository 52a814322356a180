#include "services/stats/Stats.h"

#include "services/stats/LeaderboardCalls.h"
#include "services/stats/StatCalls.h"

namespace services::stats {

void Stats::pvpRoundStart(const std::string&, bool, bool opponent) {
    StatCalls::recordPvpAttempt(opponent);
}

void Stats::pvpRoundEnd(bool, const std::string&, std::int32_t, std::int32_t, std::int32_t,
                        std::int32_t, bool, bool, bool, bool, std::int32_t, std::int32_t,
                        std::int32_t, bool opponent, std::int32_t, std::int32_t) {
    LeaderboardCalls::recordCall();
    StatCalls::recordPvpEnd(opponent);
}

void Stats::friendsRoundEnd(const std::string&, std::int32_t, std::int32_t, std::int32_t,
                            std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
    LeaderboardCalls::recordCall();
}

void Stats::tournamentRoundEnd(bool, std::int32_t roundNumber, std::int32_t tournamentType,
                               const std::string&, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t, bool, bool, bool, bool, bool, std::int32_t,
                               std::int32_t, std::int32_t, frame::models::GameModel*, bool,
                               std::int32_t) {
    StatCalls::recordTourneyEnd(roundNumber, tournamentType);
    LeaderboardCalls::recordCall();
}

}  // namespace services::stats
