// The statistics of the current game that the engine's commands keep: cards
// on foundations, stuck and completed flags, joker counts. The statistics
// module maps its record into the injector; without one nothing is counted.
#pragma once

#include <string>

namespace engine::support {

class EngineStats {
public:
    virtual ~EngineStats() = default;

    int cards_foundation = 0;
    int opponent_cards_foundation = 0;
    bool is_user_stuck = false;
    bool is_bot_stuck = false;
    bool completed = false;
    int user_joker_count = 0;
    int user_joker_count_ahead = 0;
    int user_joker_count_behind = 0;
    int bot_joker_count = 0;

    // One statistics event for the joker just used.
    virtual void recordJokerUse() {}
    // Counts one funnel step by name.
    virtual void recordFunnel(const std::string& step) { (void)step; }
};

}  // namespace engine::support
