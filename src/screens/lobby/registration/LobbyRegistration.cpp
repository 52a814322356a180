/*
 * Checks the services once and then gives the panel factory a builder for each lobby panel,
 * followed by the sub-view names. The check comes before the first registration, so a failed call
 * leaves the factory untouched. The builders run later, on each request for a panel, and take what
 * they need from their captures or from the request.
 */
#include "screens/lobby/registration/LobbyRegistration.h"

#include "platform/debug/Log.h"
#include "screens/lobby/BackgroundsPanel.h"
#include "screens/lobby/HUDPanel.h"
#include "screens/lobby/SaloonsPanel.h"
#include "screens/lobby/WaitForUnlockPanel.h"
#include "screens/lobby/WaitOrUnlockPanel.h"
#include "ui/panels/PanelFactory.h"

namespace screens::lobby {

using frame::core::events::PanelRequest;
using ui::panels::Panel;
using ui::panels::PanelFactory;

bool registerLobby(LobbyServices services) {
    if (const std::string missing = services.missing(); !missing.empty()) {
        platform::debug::Log::error("lobby", "start-up stopped: " + missing + " is missing");
        return false;
    }
    // The services are captured by value because the parameter is gone once this function returns,
    // while the builder is called later.
    PanelFactory::registerPanel("SaloonsPanel",
                                [services](const PanelRequest&) -> std::shared_ptr<Panel> {
                                    return std::make_shared<SaloonsPanel>(services);
                                });
    PanelFactory::registerPanel("BackgroundsPanel",
                                [services](const PanelRequest&) -> std::shared_ptr<Panel> {
                                    return std::make_shared<BackgroundsPanel>(services);
                                });
    // A descriptor {"panel": "WaitOrUnlockPanel", "pvp": bool} with the
    // unlock step as the button continuation and the refusal as the close one.
    PanelFactory::registerPanel(
        "WaitOrUnlockPanel", [](const PanelRequest& request) -> std::shared_ptr<Panel> {
            const auto pvp = request.descriptor.find("pvp");
            // The type is tested before the read because get<bool>() throws on another JSON type.
            // A missing "pvp", or one given as 1 or "true", counts as false; only a JSON true
            // selects head-to-head.
            const bool headToHead =
                pvp != request.descriptor.end() && pvp->is_boolean() && pvp->get<bool>();
            return std::make_shared<WaitOrUnlockPanel>(headToHead, request.buttonCallback,
                                                       request.closeCallback);
        });
    PanelFactory::registerPanel("WaitForUnlockPanel",
                                [](const PanelRequest&) -> std::shared_ptr<Panel> {
                                    // Nothing from the request reaches this panel, so a
                                    // descriptor's extra fields and callbacks have no effect on
                                    // it.
                                    return std::make_shared<WaitForUnlockPanel>();
                                });
    PanelFactory::registerPanel("HUDPanel", [](const PanelRequest&) -> std::shared_ptr<Panel> {
        return std::make_shared<HUDPanel>();
    });
    // The lobby view builds its carousel and HUD; all three reach the stage
    // with the lobby panel.
    for (const char* view : {"SaloonsView", "CarouselView", "HUDView"}) {
        PanelFactory::registerSubView(view, "SaloonsPanel");
    }
    return true;
}

}  // namespace screens::lobby
