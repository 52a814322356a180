// Panel requests of the online flow to the panel manager: ADD_PANEL with a
// JSON descriptor {panel: class name, ...}, and REMOVE_PANEL by class names
// with the event to raise once those panels are gone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/mvc/EventDispatcher.h"

namespace online::relay {

class Panels {
public:
    Panels() = delete;
    static std::shared_ptr<platform::mvc::Event> addEvent(nlohmann::json descriptor);
    static void add(platform::mvc::EventDispatcher* dispatcher, nlohmann::json descriptor);
    static void remove(platform::mvc::EventDispatcher* dispatcher, std::vector<std::string> names,
                       std::shared_ptr<platform::mvc::Event> afterComplete);
    // An alert of plain texts or text contents with one button key.
    static nlohmann::json alert(nlohmann::json title, nlohmann::json message, std::string button);
};

}  // namespace online::relay
