/*
 * Fills PanelFactory with one maker per panel class, each turning a PanelRequest into a new panel.
 * Makers for panels with variable text read it from the request's JSON descriptor through the
 * helpers below, which replace absent fields with defaults; the others use just the callbacks, the
 * account or nothing. Registration and removal are a pair that must cover the same names.
 */
#include "ui/panels/UiPanels.h"

#include <nlohmann/json.hpp>

#include "ui/panels/AlertPanel.h"
#include "ui/panels/ExitRequestPanel.h"
#include "ui/panels/JokerRequestPanel.h"
#include "ui/panels/LevelUpPanel.h"
#include "ui/panels/LogoutPanel.h"
#include "ui/panels/OpponentLeftPanel.h"
#include "ui/panels/PanelFactory.h"
#include "ui/panels/RateRequestPanel.h"
#include "ui/panels/WaitPanel.h"

namespace ui::panels {

using frame::core::events::PanelRequest;
using ui::gpu::TextContent;

namespace {

// A field of the wrong type counts as absent. On JSON that is not an object, such as null, find
// returns end(), so an empty descriptor yields the fallback as well.
std::string textField(const nlohmann::json& descriptor, const char* name,
                      const std::string& fallback = "") {
    auto found = descriptor.find(name);
    return found != descriptor.end() && found->is_string() ? found->get<std::string>() : fallback;
}

// Unlike textField, this hands a value of whatever JSON type to TextContent::fromJson; just a
// missing field becomes empty plain text.
TextContent contentField(const nlohmann::json& descriptor, const char* name) {
    auto found = descriptor.find(name);
    return found != descriptor.end() ? TextContent::fromJson(*found) : TextContent::plain("");
}

// The list wins over the single field: {"buttons": ["a", "b"], "button": "c"} gives "a". An empty
// list, or one whose first item is not a string, falls through to "button", and without that the
// result is "".
std::string firstButton(const nlohmann::json& descriptor) {
    auto found = descriptor.find("buttons");
    if (found != descriptor.end() && found->is_array() && !found->empty() &&
        found->front().is_string()) {
        return found->front().get<std::string>();
    }
    return textField(descriptor, "button");
}

}  // namespace

void registerUiPanels(AccountLogout& account) {
    PanelFactory::registerPanel("AlertPanel", [](const PanelRequest& request) {
        const nlohmann::json& d = request.descriptor;
        // Here the close callback comes before the button callback, while ExitRequestPanel and
        // JokerRequestPanel below take them the other way round. Check the order when copying a
        // maker.
        return std::make_shared<AlertPanel>(contentField(d, "title"), contentField(d, "message"),
                                            firstButton(d), request.closeCallback,
                                            request.buttonCallback, textField(d, "design", "alert"),
                                            textField(d, "closeKey"));
    });
    PanelFactory::registerPanel("ConnectionLostPanel", [](const PanelRequest& request) {
        const nlohmann::json& d = request.descriptor;
        return std::make_shared<ConnectionLostPanel>(contentField(d, "title"),
                                                     contentField(d, "message"), firstButton(d),
                                                     request.closeCallback, request.buttonCallback);
    });
    PanelFactory::registerPanel("OpponentLeftPanel", [](const PanelRequest& request) {
        const nlohmann::json& d = request.descriptor;
        // The default "opponentLeft" is a key of the AlertDesign table, as is the "alert" used for
        // AlertPanel.
        return std::make_shared<OpponentLeftPanel>(contentField(d, "title"),
                                                   contentField(d, "message"),
                                                   textField(d, "design", "opponentLeft"));
    });
    PanelFactory::registerPanel("ExitRequestPanel", [](const PanelRequest& request) {
        return std::make_shared<ExitRequestPanel>(request.buttonCallback, request.closeCallback);
    });
    PanelFactory::registerPanel("LevelUpPanel", [](const PanelRequest& request) {
        const nlohmann::json& d = request.descriptor;
        return std::make_shared<LevelUpPanel>(contentField(d, "title"), contentField(d, "message"),
                                              firstButton(d), request.closeCallback,
                                              request.buttonCallback);
    });
    PanelFactory::registerPanel("RateRequestPanel", [](const PanelRequest& request) {
        // The button callback serves as the rating function; the request's close callback is not
        // passed on.
        return std::make_shared<RateRequestPanel>(request.buttonCallback);
    });
    // The maker captures the account by reference, not by copy, so it must not run after the
    // account is gone.
    PanelFactory::registerPanel("LogoutPanel", [&account](const PanelRequest&) {
        return std::make_shared<LogoutPanel>(account);
    });
    // The button buys the joker and goes on; closing, or the time limit, refuses.
    PanelFactory::registerPanel("JokerRequestPanel", [](const PanelRequest& request) {
        return std::make_shared<JokerRequestPanel>(request.buttonCallback, request.closeCallback);
    });
    PanelFactory::registerPanel("WaitPanel",
                                [](const PanelRequest&) { return std::make_shared<WaitPanel>(); });
}

void unregisterUiPanels() {
    // Must list each name registered above. A "LogoutPanel" left out would keep a maker that
    // refers to the account beyond its promised lifetime.
    for (const char* name :
         {"AlertPanel", "ConnectionLostPanel", "OpponentLeftPanel", "ExitRequestPanel",
          "LevelUpPanel", "RateRequestPanel", "LogoutPanel", "JokerRequestPanel", "WaitPanel"}) {
        PanelFactory::unregisterPanel(name);
    }
}

}  // namespace ui::panels
