// The statistics hooks the game flow calls at round starts and ends and when
// tickets are gained or spent. Only the four forwarding hooks do anything:
// they hand over to the attempt, round-end and leaderboard senders.
#pragma once

#include <cstdint>
#include <string>

#include "services/stats/RoundEnd.h"

namespace frame::models {
class GameModel;
}

namespace services::stats {

class Stats {
public:
    static void init() {}

    static void pvpRoundStart(const std::string& saloonId, bool ticketPaid, bool opponent);
    static void pvpRoundEnd(const PvpRoundEnd& round);
    static void friendsRoundEnd(const FriendsRoundEnd& round);
    static void tournamentRoundEnd(const TournamentRoundEnd& round);

    // Hooks whose records go nowhere.
    static void tournamentRoundStart(std::int32_t, std::int32_t, const std::string&, bool,
                                     frame::models::GameModel*) {}
    static void friendsRoundStart(const std::string&, bool, bool) {}
    static void bonusRoundStart(const std::string&) {}
    static void bonusRoundEnd(const BonusRoundEnd&) {}
    static void seedsRoundStart() {}
    static void seedsRoundEnd(std::int32_t, bool, std::int32_t) {}
    // Reason 1 bonus, 2 level up, 3 purchase, 4 initial.
    static void ticketAdd(const std::string&, std::int32_t) {}
    // Reason 1 rematch, 2 tournament joker, 3 and 4 cooldowns, 5 joker, 6 tournament time.
    static void ticketSpent(const std::string&, std::int32_t) {}
};

}  // namespace services::stats
