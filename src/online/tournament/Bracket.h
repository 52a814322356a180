// The tournament's draw and rounds over a TournamentVO: the entrants' medal
// lists, the seating of the player, and the step that each evaluation adds
// (the player's pair decided by the player's game, every other pair by a
// coin flip). Draws use the runtime's general random source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/vos/TournamentVO.h"
#include "frame/vos/UserVO.h"

namespace online::tournament {

class Bracket {
public:
    Bracket() = delete;

    // "s1" up to "s" + m, m the first of k five times and r (drawn from k to
    // 5) three times, shuffled; k is the current saloon's number.
    static std::vector<std::string> medalSaloons(std::int32_t saloonNumber);
    // Removes count users drawn one by one from the pool, in draw order.
    static std::vector<frame::vos::UserPtr> drawEntrants(std::vector<frame::vos::UserPtr>& pool,
                                                         std::size_t count);
    // The player on a seat drawn from 0 to entrants.size(), never behind all of them.
    static std::vector<frame::vos::UserPtr> seat(std::vector<frame::vos::UserPtr> entrants,
                                                 const frame::vos::UserPtr& player);
    // The winners of the last step's pairs; the player's pair by the result
    // of the player's game.
    static std::vector<frame::vos::UserPtr> advance(const std::vector<frame::vos::UserPtr>& step,
                                                    const frame::vos::UserPtr& player, bool victory,
                                                    bool lose);
    static bool contains(const std::vector<frame::vos::UserPtr>& step,
                         const frame::vos::UserPtr& user);
};

}  // namespace online::tournament
