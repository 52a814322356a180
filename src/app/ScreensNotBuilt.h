// The screens, panels and game-screen services that the running app cannot
// build yet, in one list: every name of the mediated-view table, the panel
// factory and the command table either resolves in the running app or stands
// here. The app's start-up test reads this list; a screen that lands removes
// its names from it.
#pragma once

#include <array>
#include <string_view>

namespace app {

// Class names of views and panels (the mediated-view table, panel requests)
// and of commands (the command table) that nothing in the running app builds
// yet: no maker of the panel factory, no command of the registry.
inline constexpr std::array<std::string_view, 16> SCREENS_NOT_BUILT{
    // The game screen.
    "DeckView", "HiddenCardsDeckView", "TableDeckView", "WasteDeckView", "KlondikeSolitaireTable",
    "KlondikeSolitaireOpponentTable", "TableControlsView", "PrivateChatView",
    // The lobby and match screens.
    "SaloonsView", "CarouselView", "HUDPanel", "HUDView", "MenuView", "WaitingOpponentsPanel",
    "OnlineFriendsListView", "OnlineListView"};

}  // namespace app
