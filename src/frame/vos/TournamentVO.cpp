/*
 * Both counts are worked out from the lists on each call, so nothing is cached.
 */
#include "frame/vos/TournamentVO.h"

namespace frame::vos {

std::size_t TournamentVO::numPlayers() const {
    return steps.empty() ? players.size() : steps.back().size();
}

std::size_t TournamentVO::startNumPlayers() const {
    return steps.empty() ? 0 : steps.front().size();
}

}  // namespace frame::vos
