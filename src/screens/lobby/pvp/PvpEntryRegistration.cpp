/*
 * Gives the panel factory one builder for each of the two panels and ties a sub-view name to the
 * first. The builders run when a panel is requested, and each call makes a new panel.
 */
#include "screens/lobby/pvp/PvpEntryRegistration.h"

#include "screens/lobby/pvp/ChallengeTypePanel.h"
#include "screens/lobby/pvp/PvPPricePanel.h"
#include "ui/panels/PanelFactory.h"

namespace screens::lobby::pvp {

using frame::core::events::PanelRequest;
using ui::panels::PanelFactory;

void registerPvpEntry(FriendsInvitation& friends) {
    // The lambda copies this pointer, not the object, and dereferences it at each opening.
    FriendsInvitation* services = &friends;
    PanelFactory::registerPanel(
        "ChallengeTypePanel",
        [services](const PanelRequest&) -> std::shared_ptr<ui::panels::Panel> {
            return std::make_shared<ChallengeTypePanel>(*services);
        });
    PanelFactory::registerPanel("PvPPricePanel",
                                [](const PanelRequest&) -> std::shared_ptr<ui::panels::Panel> {
                                    return std::make_shared<PvPPricePanel>();
                                });
    // The entry counts the online friends through a sub-view of its own.
    PanelFactory::registerSubView("OnlineFriendsListView", "ChallengeTypePanel");
}

// The strings must match those used in registerPvpEntry, as the factory entries are found by name.
void unregisterPvpEntry() {
    PanelFactory::unregisterPanel("ChallengeTypePanel");
    PanelFactory::unregisterPanel("PvPPricePanel");
    PanelFactory::unregisterSubView("OnlineFriendsListView");
}

}  // namespace screens::lobby::pvp
