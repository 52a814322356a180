// What the game-server client reports. Raised on the client itself, never
// bubbling; which fields are filled depends on the type.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/mvc/Event.h"
#include "platform/net/Room.h"

namespace platform::net {

struct UserRef {
    std::int64_t id = -1;
    std::string name;
};

class GameClientEvent : public mvc::Event {
public:
    static constexpr const char* CONNECTION = "connection";                 // success
    static constexpr const char* CONNECTION_LOST = "connectionLost";        // text: the reason
    static constexpr const char* LOGIN = "login";                           // success, text: error
    static constexpr const char* ROOM_LIST_UPDATE = "roomListUpdate";       // rooms
    static constexpr const char* JOIN_ROOM = "joinRoom";                    // room
    static constexpr const char* JOIN_ROOM_ERROR = "joinRoomError";         // text
    static constexpr const char* USER_LEAVE_ROOM = "userLeaveRoom";         // message: parameters
    static constexpr const char* USER_COUNT_CHANGE = "userCountChange";     // room
    static constexpr const char* PRIVATE_MESSAGE = "privateMessage";        // text, sender, roomId
    static constexpr const char* EXTENSION_RESPONSE = "extensionResponse";  // message
    static constexpr const char* OBJECT_MESSAGE = "objectMessage";          // message, sender
    static constexpr const char* ADMIN_MESSAGE = "adminMessage";            // text

    explicit GameClientEvent(std::string type) : Event(std::move(type), {}, {}, mvc::Bubbles::No) {}
    PLATFORM_EVENT_CLASS(GameClientEvent)

    bool success = false;
    std::string text;
    nlohmann::json message;
    Room room;
    std::vector<Room> rooms;
    UserRef sender;
    std::int64_t roomId = -1;
};

}  // namespace platform::net
