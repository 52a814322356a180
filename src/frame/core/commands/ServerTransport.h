// What a request command needs of the game-server wrapper (online::server::Server
// is the real one; tests may stand in a fake): sending a lobby request, and the
// wrapper's dispatcher on which every extension message arrives as an event of
// type DATA whose data is the message object {command, code, data, error}
// (nlohmann::json).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/mvc/EventDispatcher.h"

namespace frame::core::commands {

class ServerTransport {
public:
    static constexpr const char* DATA = "data";

    virtual ~ServerTransport() = default;
    virtual void sendLobbyRequest(const std::string& command, const nlohmann::json& params) = 0;
    virtual platform::mvc::EventDispatcher& serverEvents() = 0;
};

}  // namespace frame::core::commands
