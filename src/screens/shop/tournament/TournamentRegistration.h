// Registers the bonus and tournament result panels with the panel factory;
// both must outlive the registration.
#pragma once

#include "frame/core/utils/RandomSource.h"
#include "screens/shop/tournament/TournamentShare.h"

namespace screens::shop::tournament {

void registerTournamentResults(TournamentShare& social, frame::core::utils::RandomSource& random);
void unregisterTournamentResults();

}  // namespace screens::shop::tournament
