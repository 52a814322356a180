// Makes the lobby's panels known to the panel factory by their class names,
// so online play can open them: the lobby, its background, the cooldown
// popups and the HUD panel; and the sub-views that the lobby panel builds.
#pragma once

#include "screens/lobby/LobbyServices.h"

namespace screens::lobby {

// False, with the missing service's name logged as an error, when services
// lacks one; nothing is registered then.
bool registerLobby(LobbyServices services);

}  // namespace screens::lobby
