/*
 * Runs one request and its reply as a single wait: execute subscribes, stores the event and sends,
 * and onData later picks the matching message, ends the wait and calls one of the two handlers.
 * While waiting, the listener holds a shared reference to the command and the command holds the
 * subscription, a cycle that stopWaiting breaks. That is why callers of stopWaiting first take a
 * local reference.
 */
#include "frame/core/commands/AbstractServerCommand.h"

#include <memory>

#include "frame/core/events/UIEvent.h"
#include "platform/debug/Log.h"

namespace frame::core::commands {
namespace {

// Null, false, 0 and "" count as false; everything else is true, including empty arrays and
// objects. So event data of 0 is sent as {}, while [] is sent unchanged.
bool isTruthy(const nlohmann::json& value) {
    if (value.is_null())
        return false;
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0.0;
    if (value.is_string())
        return !value.get<std::string>().empty();
    return true;
}

}  // namespace

void AbstractServerCommand::execute(platform::mvc::Event& event) {
    // Returns before subscribing, so without a transport the command does not start waiting and
    // neither handler runs.
    if (server == nullptr) {
        platform::debug::Log::error("server", "no game-server transport for " + command());
        return;
    }
    // Subscribed before sending so that no reply can be missed.
    std::shared_ptr<platform::mvc::Command> retained = weak_from_this().lock();
    platform::mvc::OwnerToken::Watch token = token_.watch();
    subscription_ = server->serverEvents().listen(
        ServerTransport::DATA, [this, token, retained](platform::mvc::Event& message) {
            if (token) {
                onData(message);
            }
        });
    // Stored before sending, so a handler finds the event and callback even if the reply arrives
    // during sendMessage.
    worldEvent = event;
    // An event without a callback leaves eventCallback as it was, a no-op on a fresh command, so
    // subclasses can call it without a test.
    if (event.callback) {
        eventCallback = event.callback;
    }
    sendMessage(event);
}

void AbstractServerCommand::cancel() {
    // Removing the listener may release the last reference to this command.
    std::shared_ptr<platform::mvc::Command> keep = weak_from_this().lock();
    stopWaiting();
}

void AbstractServerCommand::stopWaiting() {
    subscription_.reset();
}

nlohmann::json AbstractServerCommand::getParams(platform::mvc::Event& event) {
    if (const auto* json = event.dataAs<nlohmann::json>(); json != nullptr && isTruthy(*json)) {
        return *json;
    }
    return nlohmann::json::object();
}

void AbstractServerCommand::sendMessage(platform::mvc::Event& event) {
    server->sendLobbyRequest(command(), getParams(event));
}

void AbstractServerCommand::onData(platform::mvc::Event& message) {
    // Ignores a message that still reaches the listener after the wait has ended.
    if (!subscription_.active()) {
        return;
    }
    const auto* reply = message.dataAs<nlohmann::json>();
    if (reply == nullptr || !reply->is_object()) {
        return;
    }
    auto name = reply->find("command");
    if (name == reply->end() || !name->is_string() ||
        name->get_ref<const std::string&>() != command()) {
        return;
    }
    // Held until the handlers have run, since ending the wait drops the
    // command's own reference.
    std::shared_ptr<platform::mvc::Command> keep = weak_from_this().lock();
    stopWaiting();
    // A missing or non-string code counts as a failure: {"command": "x"} alone goes to
    // handleError.
    auto code = reply->find("code");
    bool ok =
        code != reply->end() && code->is_string() && code->get_ref<const std::string&>() == SUCCESS;
    if (ok) {
        handleResult(*reply);
    } else {
        handleError(*reply);
    }
}

void AbstractServerCommand::handleError(const nlohmann::json& reply) {
    // Without "data" the alert's message is JSON null.
    nlohmann::json message = reply.contains("data") ? reply["data"] : nlohmann::json();
    platform::debug::Log::warn("server", command() + " failed: " + message.dump());
    nlohmann::json alert = {{"panel", "AlertPanel"},
                            {"title", {{"key", "err_title"}}},
                            {"message", message},
                            {"buttons", {"ok"}}};
    frame::core::events::UIEvent request(frame::core::events::UIEvent::ADD_PANEL, alert);
    dispatch(request);
}

}  // namespace frame::core::commands
