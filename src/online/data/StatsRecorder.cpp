/*
 * Forwards the player-record flow's statistics to the statistics module, turning a flag's name
 * into the matching field of the shared StatsVars instance.
 */
#include "online/data/StatsRecorder.h"

#include "platform/debug/Log.h"
#include "services/stats/LeaderboardCalls.h"
#include "services/stats/Stats.h"
#include "services/stats/StatsVars.h"

namespace online::data {

void StatsRecorder::ticketAdd(const std::string& amount, int reason) {
    services::stats::Stats::ticketAdd(amount, reason);
}

void StatsRecorder::markFlag(const std::string& flag) {
    services::stats::StatsVars& vars = services::stats::StatsVars::instance();
    // The flag is a std::string, so this compares the text and not the pointers; the match is
    // case-sensitive.
    if (flag == PVP_TICKET_PAID) {
        vars.pvp_ticket_paid = true;
    } else if (flag == TOURNAMENT_TICKET_PAID) {
        vars.tournament_ticket_paid = true;
    } else {
        platform::debug::Log::warn("stats", "unknown statistics flag: " + flag);
    }
}

void StatsRecorder::leaderboardInit() {
    services::stats::LeaderboardCalls::init();
}

}  // namespace online::data
