// Makes the lobby's panels known to the panel factory by their class names,
// so online play can open them: the lobby, its background and the cooldown
// popups. Start-up stops with the missing service's name when one is absent.
#pragma once

#include <string>
#include <vector>

#include "screens/lobby/LobbyServices.h"

namespace screens::lobby {

// False, with the missing service logged, when services lacks one.
bool registerLobby(LobbyServices services);
// The class names registerLobby makes known.
const std::vector<std::string>& lobbyPanelNames();

}  // namespace screens::lobby
