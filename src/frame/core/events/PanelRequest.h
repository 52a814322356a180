// What the data commands hand the panel manager with UIEvent::ADD_PANEL: the
// panel's descriptor (its class under "panel", title and message text contents,
// button keys, design) and what a JSON descriptor cannot carry: the two
// continuations a panel may run and the object it is built for. Either
// continuation may be empty.
#pragma once

#include <any>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/mvc/Event.h"

namespace frame::core::events {

struct PanelRequest {
    nlohmann::json descriptor;
    platform::mvc::Callback closeCallback;
    platform::mvc::Callback buttonCallback;
    // The object a panel is built for (a friend's UserVO, a saloon), when any.
    std::any argument;

    std::string panel() const {
        auto found = descriptor.find("panel");
        return found != descriptor.end() && found->is_string() ? found->get<std::string>()
                                                               : std::string();
    }
};

}  // namespace frame::core::events
