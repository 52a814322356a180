// The player-record flow's statistics over the statistics module: ticket
// gains go to the statistics hooks, a cooldown skip marks the game's
// ticket-paid counter, and the leaderboard takes its baseline. The
// composition root maps one into the injector as the DataStats.
#pragma once

#include "online/data/DataStats.h"

namespace online::data {

class StatsRecorder final : public DataStats {
public:
    void ticketAdd(const std::string& amount, int reason) override;
    // Unknown flags are logged and ignored.
    void markFlag(const std::string& flag) override;
    void leaderboardInit() override;
};

}  // namespace online::data
