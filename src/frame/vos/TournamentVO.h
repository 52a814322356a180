// A tournament of the player against bots: the entrants in bracket order and
// one list per round of those still in.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "frame/vos/UserVO.h"

namespace frame::vos {

class TournamentVO;
using TournamentPtr = std::shared_ptr<TournamentVO>;

class TournamentVO {
public:
    std::vector<UserPtr> players;
    // The first step is a copy of players.
    std::vector<std::vector<UserPtr>> steps;

    // The size of the last step, or of players while there is no step.
    std::size_t numPlayers() const;
    // The size of the first step (8 or 16); 0 while there is no step.
    std::size_t startNumPlayers() const;
};

}  // namespace frame::vos
