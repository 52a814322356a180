/*
 * Builds the Tournament4 screen with its player count held at 8, whatever is passed.
 */
#include "screens/lobby/tournament/Tournament8.h"

namespace screens::lobby::tournament {

Tournament8::Tournament8() : Tournament4(Sized{}) {
    construct();
}

void Tournament8::setNumPlayers(int) {
    Tournament4::setNumPlayers(8);
}

}  // namespace screens::lobby::tournament
