#include "screens/lobby/tournament/TournamentRegistration.h"

#include "screens/lobby/tournament/Tournament4.h"
#include "screens/lobby/tournament/Tournament8.h"
#include "ui/panels/PanelFactory.h"

namespace screens::lobby::tournament {

using frame::core::events::PanelRequest;
using ui::panels::PanelFactory;

void registerTournamentScreens() {
    PanelFactory::registerPanel(
        "Tournament4", [](const PanelRequest&) { return std::make_shared<Tournament4>(); });
    PanelFactory::registerPanel(
        "Tournament8", [](const PanelRequest&) { return std::make_shared<Tournament8>(); });
}

}  // namespace screens::lobby::tournament
