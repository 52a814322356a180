/*
 * Listens for administrator messages on the server and either closes the connection or raises an
 * alert on the core dispatcher. The listener captures this object, so subscription_ must not
 * outlive it.
 */
#include "online/commands/AdminMessageHandler.h"

#include <string>

#include <nlohmann/json.hpp>

#include "frame/core/events/UIEvent.h"
#include "online/server/Server.h"
#include "online/server/ServerEvent.h"

namespace online::commands {

AdminMessageHandler::AdminMessageHandler(server::Server& server,
                                         platform::mvc::EventDispatcher& core,
                                         WarningFlag floodingWarning)
    : server_(server), core_(core), floodingWarning_(std::move(floodingWarning)) {
    subscription_ =
        server_.listen(server::ServerEvent::ADMIN_MESSAGE, [this](platform::mvc::Event& event) {
            if (const auto* text = event.dataAs<std::string>()) {
                onAdminMessage(*text);
            }
        });
}

void AdminMessageHandler::onAdminMessage(const std::string& text) {
    // Tested ahead of the flag, so a restart still disconnects after an alert was shown, and does
    // not use up the warning.
    if (text == RESTARTING) {
        server_.disconnect();
        return;
    }
    if (floodingWarning_.isSet()) {
        return;
    }
    // Set before the dispatch, so a message that arrives while the alert is being raised adds no
    // second one.
    floodingWarning_.set();
    nlohmann::json alert = {{"panel", "AlertPanel"},
                            {"title", {{"key", "admin_message_title"}}},
                            {"message", {{"key", text}}},
                            {"buttons", {"ok"}}};
    frame::core::events::UIEvent request(frame::core::events::UIEvent::ADD_PANEL, alert);
    core_.dispatchEvent(request);
}

}  // namespace online::commands
