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
// and of commands (the command table) that nothing in the running app builds:
// no maker of the panel factory, no panel that builds the view inside itself,
// no command of the registry. Each name says why.
inline constexpr std::array<std::string_view, 6> SCREENS_NOT_BUILT{
    // The game screen's deck views are GPU-tree objects that their table
    // builds and initialises itself; no classic node of theirs reaches the
    // stage to be mediated.
    "DeckView", "HiddenCardsDeckView", "TableDeckView", "WasteDeckView",
    // Never opened: the opponent search is the GPU screen PvPPricePanel, and
    // the removal requests that name this panel rely on it never being open.
    "WaitingOpponentsPanel",
    // Named only in the mediated-view table; no screen builds such a list.
    "OnlineListView"};

}  // namespace app
