// Registers the board screens with the panel factory: "Leaderboard" and
// "FriendsView". The app calls it once at start-up.
#pragma once

#include <string>

namespace screens::shop::boards {

struct BoardsSetup {
    // The social graph's address ("https://...", or http to loopback), for
    // the board users' pictures.
    std::string graphBase;
};

void registerBoards(BoardsSetup setup);
// Takes both makers out of the panel factory.
void unregisterBoards();

}  // namespace screens::shop::boards
