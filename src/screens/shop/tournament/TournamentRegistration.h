// Registers the bonus and tournament result panels with the panel factory.
#pragma once

#include "frame/models/GameModel.h"
#include "screens/shop/tournament/TournamentShare.h"

namespace screens::shop::tournament {

void registerTournamentResults(TournamentShare& share);
void unregisterTournamentResults();

}  // namespace screens::shop::tournament
