// Panel requests to the panel manager.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/mvc/Event.h"

namespace ui::panels {
class Panel;
}

namespace frame::core::events {

class UIEvent : public platform::mvc::Event {
public:
    static constexpr const char* ADD_PANEL = "UIEvent::AddPanel";
    static constexpr const char* REMOVE_PANEL = "UIEvent::RemovePanel";
    static constexpr const char* ON_PANEL_REMOVED = "UIEvent::OnPanelRemoved";
    static constexpr const char* ON_PANEL_ADDED = "UIEvent::OnPanelAdded";
    static constexpr const char* REMOVE_ALL = "UIEvent::RemoveAll";

    explicit UIEvent(std::string type, std::any data = {}, platform::mvc::Callback callback = {},
                     platform::mvc::Bubbles bubbles = platform::mvc::Bubbles::Yes)
        : Event(std::move(type), std::move(data), std::move(callback), bubbles) {}

    // An opening request or a removal notice with its panels.
    static UIEvent withPanels(std::string type,
                              std::vector<std::shared_ptr<ui::panels::Panel>> panels) {
        UIEvent event(std::move(type));
        event.panels = std::move(panels);
        return event;
    }
    // A removal request by class names, with an optional follow-up event.
    static UIEvent withNames(std::string type, std::vector<std::string> names,
                             std::shared_ptr<platform::mvc::Event> afterCompleteEvent = nullptr) {
        UIEvent event(std::move(type));
        event.names = std::move(names);
        event.afterCompleteEvent = std::move(afterCompleteEvent);
        return event;
    }

    PLATFORM_EVENT_CLASS(UIEvent)

    // Panel objects of ADD_PANEL and ON_PANEL_REMOVED; a copy shares them.
    std::vector<std::shared_ptr<ui::panels::Panel>> panels;
    // Class names of REMOVE_PANEL, the opened name of ON_PANEL_ADDED.
    std::vector<std::string> names;
    // Dispatched on the core once the removals of a REMOVE_PANEL have ended.
    std::shared_ptr<platform::mvc::Event> afterCompleteEvent;
};

}  // namespace frame::core::events
