// What the player-record flow tells the statistics and the leaderboard: the
// initial ticket gain, the ticket-paid flags of a cooldown skip and the
// baseline of the leaderboard deltas. Implemented by the web services;
// without one nothing is recorded.
#pragma once

#include <string>

namespace online::data {

class DataStats {
public:
    // Reasons of a ticket gain.
    static constexpr int TICKETS_INITIAL = 4;
    // The flags a cooldown skip marks.
    static constexpr const char* PVP_TICKET_PAID = "pvp_ticket_paid";
    static constexpr const char* TOURNAMENT_TICKET_PAID = "tournament_ticket_paid";

    virtual ~DataStats() = default;
    virtual void ticketAdd(const std::string& amount, int reason) = 0;
    virtual void markFlag(const std::string& flag) = 0;
    // Takes the player's current wins and coins as the baseline; sends nothing.
    virtual void leaderboardInit() = 0;
};

}  // namespace online::data
