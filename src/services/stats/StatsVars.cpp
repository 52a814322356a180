/*
 * Holds the single set of game counters and forwards the engine's joker and funnel notices to
 * their senders.
 */
#include "services/stats/StatsVars.h"

#include "services/stats/Funnel.h"
#include "services/stats/StatCalls.h"

namespace services::stats {

StatsVars& StatsVars::instance() {
    static StatsVars vars;
    return vars;
}

void StatsVars::recordJokerUse() {
    StatCalls::recordJokerUse();
}

void StatsVars::recordFunnel(const std::string& step) {
    Funnel::record(step);
}

void StatsVars::reset() {
    // The assignment below resets every field, the engine's base part included, so whatever must
    // survive is copied out first. A new field is cleared by default; to keep it, save and restore
    // it here.
    const std::int32_t keptType = tournament_type;
    const std::string keptSaloon = saloon_id;
    const std::int32_t keptPot = total_pot;
    const std::string keptUser = userId;
    const double counters[] = {dataRecieved, extensionDataRecieved, sendObjectDataRecieved,
                               otherDataRecieved};
    *this = StatsVars();
    tournament_type = keptType;
    saloon_id = keptSaloon;
    total_pot = keptPot;
    userId = keptUser;
    dataRecieved = counters[0];
    extensionDataRecieved = counters[1];
    sendObjectDataRecieved = counters[2];
    otherDataRecieved = counters[3];
}

}  // namespace services::stats
