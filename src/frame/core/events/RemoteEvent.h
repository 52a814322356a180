// An HTTP request raised on the core and run by its command.
#pragma once

#include <string>
#include <utility>

#include "platform/mvc/Event.h"

namespace frame::core::events {

class RemoteEvent : public platform::mvc::Event {
public:
    static constexpr const char* CALL = "RemoteEvent::Call";

    explicit RemoteEvent(std::string type, std::any data = {},
                         platform::mvc::Callback callback = {},
                         platform::mvc::Bubbles bubbles = platform::mvc::Bubbles::Yes)
        : Event(std::move(type), std::move(data), std::move(callback), bubbles) {}
    PLATFORM_EVENT_CLASS(RemoteEvent)
};

}  // namespace frame::core::events
