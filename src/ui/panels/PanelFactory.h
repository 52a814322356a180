// Makes panels from the descriptors that modules below the UI send with an
// opening request (they cannot construct panels themselves): a JSON object
// with the class under "panel", text contents under "title" and "message",
// button keys under "buttons", and "design" and "closeKey", or a
// frame::core::events::PanelRequest that adds the two continuations. The UI's
// own panels are registered by registerUiPanels (UiPanels.h) and each screen
// module registers its classes by name; the app does both at start-up.
//
// A screen also names the classic sub-views that its panels build inside
// themselves (the lobby view, the game's tables and controls): the factory
// never makes those, but it knows which panel brings each of them onto the
// stage, where they are mediated like the panels.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/core/events/PanelRequest.h"
#include "ui/panels/Panel.h"

namespace ui::panels {

class PanelFactory {
public:
    using Maker = std::function<std::shared_ptr<Panel>(const frame::core::events::PanelRequest&)>;

    // Replaces a maker of the same class name.
    static void registerPanel(const std::string& className, Maker maker);
    static void unregisterPanel(const std::string& className);
    static bool has(const std::string& className);
    // Every registered class name, in name order.
    static std::vector<std::string> classNames();
    // The panel, or nullptr (logged) for an unknown class or a malformed descriptor.
    static std::shared_ptr<Panel> create(const frame::core::events::PanelRequest& request);

    // The sub-view class that the panel of hostPanel builds; replaces an
    // earlier host of the same view class.
    static void registerSubView(const std::string& viewClass, const std::string& hostPanel);
    static void unregisterSubView(const std::string& viewClass);
    // The panel class that builds the sub-view class, or empty.
    static std::string hostOf(const std::string& viewClass);
    // Every registered sub-view class, in name order.
    static std::vector<std::string> subViewNames();
    // Whether the running app builds the class: a panel with a maker, or a
    // sub-view whose host panel has one.
    static bool builds(const std::string& className);
};

}  // namespace ui::panels
