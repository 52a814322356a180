// Registers the tournament, friend challenge and invitation screens with the
// panel factory, so that online play can open them by class name.
#pragma once

namespace screens::lobby::tournament {

void registerTournamentScreens();

}  // namespace screens::lobby::tournament
