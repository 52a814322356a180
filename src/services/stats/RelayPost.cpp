/*
 * Packs a batch into the four post fields a relay receives and raises it as a remote call event on
 * the model's dispatcher; the request itself is carried out by whoever handles that event.
 */
#include "services/stats/RelayPost.h"

#include <memory>

#include "frame/core/events/RemoteEvent.h"
#include "frame/models/GameModel.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Json.h"
#include "platform/codec/Md5.h"
#include "platform/mvc/EventDispatcher.h"
#include "services/web/RemoteRequest.h"

namespace services::stats {

std::string RelayPost::tokenText(const std::optional<std::string>& token) {
    // An empty token counts as missing, so both give the same text.
    return token && !token->empty() ? *token : std::string("null");
}

void RelayPost::send(frame::models::GameModel& model, const std::string& endpoint,
                     const std::string& userId, const std::optional<std::string>& token,
                     const nlohmann::json& batch) {
    if (endpoint.empty() || model.dispatcher() == nullptr) {
        return;
    }
    const std::string text = tokenText(token);
    auto request = std::make_shared<web::RemoteRequest>(endpoint);
    request->setPostParam("userId", userId);
    request->setPostParam("token", text);
    // The hash covers the token text followed directly by the user id, in that order. It uses the
    // same text as the token field, so a missing token with user "42" hashes "null42".
    request->setPostParam("hash", platform::codec::Md5::hex(text + userId));
    request->setPostParam("data",
                          platform::codec::Base64::encode(platform::codec::Json::stringify(batch)));
    // The relays' replies carry nothing the game needs.
    web::RemoteCall call{request, [](const std::optional<std::string>&) {}, false};
    frame::core::events::RemoteEvent event(frame::core::events::RemoteEvent::CALL, call);
    model.dispatcher()->dispatchEvent(event);
}

}  // namespace services::stats
