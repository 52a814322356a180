// The counters of the game in progress that the round-end statistics read:
// filled by the game, match and result code, cleared by reset() whenever a
// game screen is made (the saloon, tournament type, pot and user id carry over).
// The engine's counters (cards on foundations, stuck and completed flags,
// jokers) are its EngineStats part: the composition root maps instance() into
// the injector as the engine's statistics record.
#pragma once

#include <cstdint>
#include <string>

#include "engine/support/EngineStats.h"

namespace services::stats {

class StatsVars : public engine::support::EngineStats {
public:
    static StatsVars& instance();

    void reset();

    // StatCalls::recordJokerUse.
    void recordJokerUse() override;
    // Funnel::record.
    void recordFunnel(const std::string& step) override;

    std::int32_t round_number = 0;
    std::int32_t tournament_type = 0;
    std::string saloon_id;
    bool tournament_ticket_paid = false;
    bool user_won = false;
    std::int32_t xp_awarded = 0;
    bool is_final = false;
    bool user_click_endgame = false;
    bool user_click_endgame_ahead = false;
    bool user_click_exit = false;
    bool bot_click_endgame = false;
    bool bot_click_endgame_ahead = false;
    std::int32_t game_duration = 0;
    bool pvp_ticket_paid = false;
    bool opponent = false;
    std::int32_t coins_awarded = 0;
    std::int32_t total_pot = 0;
    std::string userId;

    // Traffic counters that nothing reads.
    double dataRecieved = 0;
    double extensionDataRecieved = 0;
    double sendObjectDataRecieved = 0;
    double otherDataRecieved = 0;
};

}  // namespace services::stats
