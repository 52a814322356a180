/*
 * Passes the game flow's round hooks on to the statistics and leaderboard senders.
 */
#include "services/stats/Stats.h"

#include "services/stats/LeaderboardCalls.h"
#include "services/stats/StatCalls.h"

namespace services::stats {

// The saloon and the ticket argument are ignored: the record takes them from StatsVars and
// StatCalls::ticketPaidPvp.
void Stats::pvpRoundStart(const std::string&, bool, bool opponent) {
    StatCalls::recordPvpAttempt(opponent);
}

void Stats::pvpRoundEnd(const PvpRoundEnd& round) {
    LeaderboardCalls::recordCall();
    StatCalls::recordPvpEnd(round.opponent);
}

void Stats::friendsRoundEnd(const FriendsRoundEnd&) {
    LeaderboardCalls::recordCall();
}

void Stats::tournamentRoundEnd(const TournamentRoundEnd& round) {
    StatCalls::recordTourneyEnd(round.roundNumber, round.tournamentType);
    LeaderboardCalls::recordCall();
}

}  // namespace services::stats
