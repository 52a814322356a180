#include "screens/shop/tournament/TournamentRegistration.h"

#include "screens/shop/tournament/BonusResultPanel.h"
#include "screens/shop/tournament/TournamentLosePanel.h"
#include "screens/shop/tournament/TournamentResultPanel.h"
#include "ui/panels/PanelFactory.h"

namespace screens::shop::tournament {

using frame::core::events::PanelRequest;
using ui::panels::Panel;
using ui::panels::PanelFactory;

namespace {

constexpr const char* PANELS[] = {"BonusResultPanel", "TournamentResultPanel",
                                  "TournamentLosePanel"};

// The tournament's entrants from {"entrants": 8 or 16}; anything else is 8.
int entrants(const PanelRequest& request) {
    auto found = request.descriptor.find("entrants");
    if (found != request.descriptor.end() && found->is_number_integer() &&
        found->get<std::int64_t>() == 16) {
        return 16;
    }
    return 8;
}

}  // namespace

void registerTournamentResults(TournamentShare& social, frame::core::utils::RandomSource& random) {
    TournamentShare* posts = &social;
    frame::core::utils::RandomSource* roll = &random;
    PanelFactory::registerPanel("BonusResultPanel",
                                [posts](const PanelRequest&) -> std::shared_ptr<Panel> {
                                    return std::make_shared<BonusResultPanel>(*posts);
                                });
    PanelFactory::registerPanel(
        "TournamentResultPanel",
        [posts, roll](const PanelRequest& request) -> std::shared_ptr<Panel> {
            return std::make_shared<TournamentResultPanel>(*posts, *roll, entrants(request));
        });
    PanelFactory::registerPanel(
        "TournamentLosePanel",
        [posts, roll](const PanelRequest& request) -> std::shared_ptr<Panel> {
            return std::make_shared<TournamentLosePanel>(*posts, *roll, entrants(request));
        });
}

void unregisterTournamentResults() {
    for (const char* name : PANELS) {
        PanelFactory::unregisterPanel(name);
    }
}

}  // namespace screens::shop::tournament
