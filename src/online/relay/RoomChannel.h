// What the in-game commands send to the current game room besides lobby
// requests: room requests, object messages and private chat lines. The
// game-server wrapper is the real channel; tests map a fake.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/mvc/Injector.h"

namespace online::relay {

class RoomChannel {
public:
    virtual ~RoomChannel() = default;
    virtual void sendPvPMessage(const std::string& command, const nlohmann::json& params,
                                std::int64_t roomId) = 0;
    virtual void sendObject(const std::string& command, const nlohmann::json& params) = 0;
    virtual void sendChatMessage(const std::string& text, std::int64_t recipientId,
                                 std::int64_t roomId) = 0;

    // The channel mapped in the injector, else one over the mapped wrapper;
    // null without either.
    static std::shared_ptr<RoomChannel> from(const platform::mvc::Injector& injector);
};

}  // namespace online::relay
