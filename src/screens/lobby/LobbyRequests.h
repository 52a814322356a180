// The lobby's requests to the panel manager. Screens built by other modules
// are asked for by class name, so the panel factory makes them; the lobby's
// own panels are handed over as objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Event.h"
#include "platform/mvc/EventDispatcher.h"

namespace ui::panels {
class Panel;
}

namespace screens::lobby {

class LobbyRequests {
public:
    LobbyRequests() = delete;

    // The opening request of a panel by its class name; onSuccess and onClose
    // become the panel's two continuations (a shop's purchase and its close).
    static std::shared_ptr<platform::mvc::Event> openEvent(const std::string& className,
                                                           platform::mvc::Callback onSuccess = {},
                                                           platform::mvc::Callback onClose = {});
    static void open(platform::mvc::EventDispatcher* core, const std::string& className,
                     platform::mvc::Callback onSuccess = {}, platform::mvc::Callback onClose = {});
    static void open(platform::mvc::EventDispatcher* core,
                     std::shared_ptr<ui::panels::Panel> panel);
    // Removes the named panels, then raises the follow-up (none: nothing).
    static void remove(platform::mvc::EventDispatcher* core, std::vector<std::string> names,
                       std::shared_ptr<platform::mvc::Event> followUp = nullptr);
    // An alert by keys with one button.
    static void alert(platform::mvc::EventDispatcher* core, const std::string& title,
                      const std::string& message, const std::string& button,
                      const std::string& design, platform::mvc::Callback onButton,
                      platform::mvc::Callback onClose = {});
    static void playSound(platform::mvc::EventDispatcher* core, const std::string& sound);
};

}  // namespace screens::lobby
