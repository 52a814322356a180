/*
 * Wraps the lobby's wishes in events and dispatches them on the dispatcher the caller passes in.
 * The class keeps no state. With a null dispatcher the sending calls return silently, and the
 * callbacks given to them are dropped without being called.
 */
#include "screens/lobby/LobbyRequests.h"

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "ui/panels/Panel.h"

namespace screens::lobby {

using frame::core::events::UIEvent;

// Only builds the event and sends nothing, so the result can also be given to remove as its
// followUp.
std::shared_ptr<platform::mvc::Event> LobbyRequests::openEvent(const std::string& className,
                                                               platform::mvc::Callback onSuccess,
                                                               platform::mvc::Callback onClose) {
    frame::core::events::PanelRequest request;
    request.descriptor = {{"panel", className}};
    request.buttonCallback = std::move(onSuccess);
    request.closeCallback = std::move(onClose);
    return std::make_shared<UIEvent>(UIEvent::ADD_PANEL, std::move(request));
}

void LobbyRequests::open(platform::mvc::EventDispatcher* core, const std::string& className,
                         platform::mvc::Callback onSuccess, platform::mvc::Callback onClose) {
    if (core == nullptr) {
        return;
    }
    auto event = openEvent(className, std::move(onSuccess), std::move(onClose));
    core->dispatchEvent(*event);
}

void LobbyRequests::open(platform::mvc::EventDispatcher* core,
                         std::shared_ptr<ui::panels::Panel> panel) {
    // A null panel is ignored just like a null dispatcher, so no request with an empty panel goes
    // out.
    if (core == nullptr || !panel) {
        return;
    }
    UIEvent request = UIEvent::withPanels(UIEvent::ADD_PANEL, {std::move(panel)});
    core->dispatchEvent(request);
}

void LobbyRequests::remove(platform::mvc::EventDispatcher* core, std::vector<std::string> names,
                           std::shared_ptr<platform::mvc::Event> followUp) {
    if (core == nullptr) {
        return;
    }
    // The follow-up is not dispatched here; it travels inside the request, and raising it is left
    // to the handler of REMOVE_PANEL.
    UIEvent request =
        UIEvent::withNames(UIEvent::REMOVE_PANEL, std::move(names), std::move(followUp));
    core->dispatchEvent(request);
}

void LobbyRequests::alert(platform::mvc::EventDispatcher* core, const std::string& title,
                          const std::string& message, const std::string& button,
                          const std::string& design, platform::mvc::Callback onButton,
                          platform::mvc::Callback onClose) {
    if (core == nullptr) {
        return;
    }
    frame::core::events::PanelRequest request;
    // Title and message are wrapped under "key", so callers pass text keys and not finished
    // sentences.
    request.descriptor = {{"panel", "AlertPanel"},
                          {"title", {{"key", title}}},
                          {"message", {{"key", message}}},
                          {"buttons", {button}},
                          {"design", design}};
    request.buttonCallback = std::move(onButton);
    // An alert's close callback is never empty: a missing one becomes a function that does
    // nothing, whereas openEvent passes an empty one on unchanged.
    request.closeCallback = onClose ? std::move(onClose) : platform::mvc::Callback([] {});
    UIEvent event(UIEvent::ADD_PANEL, std::move(request));
    core->dispatchEvent(event);
}

void LobbyRequests::playSound(platform::mvc::EventDispatcher* core, const std::string& sound) {
    if (core == nullptr) {
        return;
    }
    frame::sound::ExternalSoundEvent event(frame::sound::ExternalSoundEvent::PLAY_SOUND, sound);
    core->dispatchEvent(event);
}

}  // namespace screens::lobby
