#include "online/relay/Panels.h"

#include "frame/core/events/UIEvent.h"

namespace online::relay {

using frame::core::events::UIEvent;

std::shared_ptr<platform::mvc::Event> Panels::addEvent(nlohmann::json descriptor) {
    return std::make_shared<UIEvent>(UIEvent::ADD_PANEL, std::move(descriptor));
}

void Panels::add(platform::mvc::EventDispatcher* dispatcher, nlohmann::json descriptor) {
    if (dispatcher != nullptr) {
        UIEvent event(UIEvent::ADD_PANEL, std::move(descriptor));
        dispatcher->dispatchEvent(event);
    }
}

void Panels::remove(platform::mvc::EventDispatcher* dispatcher, std::vector<std::string> names,
                    std::shared_ptr<platform::mvc::Event> afterComplete) {
    if (dispatcher != nullptr) {
        UIEvent event =
            UIEvent::withNames(UIEvent::REMOVE_PANEL, std::move(names), std::move(afterComplete));
        dispatcher->dispatchEvent(event);
    }
}

nlohmann::json Panels::alert(nlohmann::json title, nlohmann::json message, std::string button) {
    return {{"panel", "AlertPanel"},
            {"title", std::move(title)},
            {"message", std::move(message)},
            {"buttons", {std::move(button)}}};
}

}  // namespace online::relay
