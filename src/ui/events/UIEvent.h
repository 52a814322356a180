// Panel requests to the panel manager.
#pragma once

#include <string>
#include <utility>

#include "platform/mvc/Event.h"

namespace ui::events {

// Carries a panel request or notice as one of four type names, with a payload of free type and an
// optional callback. Sender and receiver must agree on what the std::any holds, as nothing here
// checks it. It bubbles unless told otherwise.
class UIEvent : public platform::mvc::Event {
public:
    static constexpr const char* ADD_PANEL = "UIEvent::AddPanel";
    static constexpr const char* REMOVE_PANEL = "UIEvent::RemovePanel";
    static constexpr const char* ON_PANEL_REMOVED = "UIEvent::OnPanelRemoved";
    static constexpr const char* REMOVE_ALL = "UIEvent::RemoveAll";

    explicit UIEvent(std::string type, std::any data = {}, platform::mvc::Callback callback = {},
                    platform::mvc::Bubbles bubbles = platform::mvc::Bubbles::Yes)
        : Event(std::move(type), std::move(data), std::move(callback), bubbles) {}
    PLATFORM_EVENT_CLASS(UIEvent)
};

}  // namespace ui::events
