/*
 * Links two panel names to functions that build a new panel for a request, and unlinks them again
 * by the same names.
 */
#include "screens/shop/boards/BoardsRegistration.h"

#include "screens/shop/boards/FriendsView.h"
#include "screens/shop/boards/Leaderboard.h"
#include "ui/panels/PanelFactory.h"

namespace screens::shop::boards {

void registerBoards(BoardsSetup setup) {
    // The maker keeps its own copy of the address, since setup is gone by the time a panel is
    // requested.
    ui::panels::PanelFactory::registerPanel(
        "Leaderboard", [graphBase = setup.graphBase](const frame::core::events::PanelRequest&) {
            return std::make_shared<Leaderboard>(graphBase);
        });
    ui::panels::PanelFactory::registerPanel(
        "FriendsView",
        [](const frame::core::events::PanelRequest&) { return std::make_shared<FriendsView>(); });
}

void unregisterBoards() {
    ui::panels::PanelFactory::unregisterPanel("Leaderboard");
    ui::panels::PanelFactory::unregisterPanel("FriendsView");
}

}  // namespace screens::shop::boards
