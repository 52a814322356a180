// Tooltip requests.
#pragma once

#include <string>
#include <utility>

#include "platform/mvc/Event.h"

namespace frame::core::events {

// Both requests share this class and differ only in type string. Bubbling is on by default, but
// the last constructor argument can turn it off.
class TooltipEvent : public platform::mvc::Event {
public:
    static constexpr const char* ADD_TOOLTIP = "TooltipEvent::AddTooltip";
    // Listeners match this text exactly, so refer to it through the constant.
    static constexpr const char* REMOVE_TOOLTIP = "TooltipEvent::RemverTooltip";

    explicit TooltipEvent(std::string type, std::any data = {},
                          platform::mvc::Callback callback = {},
                          platform::mvc::Bubbles bubbles = platform::mvc::Bubbles::Yes)
        : Event(std::move(type), std::move(data), std::move(callback), bubbles) {}
    PLATFORM_EVENT_CLASS(TooltipEvent)
};

}  // namespace frame::core::events
