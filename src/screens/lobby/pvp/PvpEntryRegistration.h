// Registers the head-to-head entry and the opponent search screen with the
// panel factory, so the lobby and online play open them by class name.
#pragma once

#include "screens/lobby/pvp/FriendsInvitation.h"

namespace screens::lobby::pvp {

// The invitation must outlive the registration (the app keeps both).
void registerPvpEntry(FriendsInvitation& friends);
void unregisterPvpEntry();

}  // namespace screens::lobby::pvp
