// Notices of the application runtime, raised on the loop's lifecycle
// dispatcher: focus gained and lost, the app about to exit, the stage
// resized (data: StageSize) and each display frame (data: dt in seconds).
#pragma once

#include <any>
#include <string>
#include <utility>

#include "platform/mvc/Event.h"

namespace platform::runtime {

class RuntimeEvent : public mvc::Event {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ENTER_FRAME = "enterFrame";

    explicit RuntimeEvent(std::string type, std::any data = {})
        : Event(std::move(type), std::move(data), {}, mvc::Bubbles::No) {}
    PLATFORM_EVENT_CLASS(RuntimeEvent)
};

}  // namespace platform::runtime
