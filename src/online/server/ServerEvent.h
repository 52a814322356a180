// What the game-server wrapper raises on itself; never bubbling. data holds:
// DATA the message (nlohmann::json), JOIN_ROOM and USER_COUNT_CHANGE the room
// (platform::net::Room), JOIN_ROOM_ERROR and ADMIN_MESSAGE a std::string,
// PRIVATE_MESSAGE a PrivateMessage, USER_LEAVE_ROOM the parameters
// (nlohmann::json); the rest none.
#pragma once

#include <string>
#include <utility>

#include "platform/mvc/Event.h"

namespace online::server {

class ServerEvent : public platform::mvc::Event {
public:
    static constexpr const char* CONNECTED = "connected";
    static constexpr const char* CONNECTION_ERROR = "connectionError";
    static constexpr const char* DISCONNECTED = "disconnected";
    static constexpr const char* LOGGED_IN = "loggedIn";
    static constexpr const char* LOGIN_FAILED = "loginFailed";
    static constexpr const char* ROOMS_LIST_UPDATED = "roomsListUpdated";
    static constexpr const char* JOIN_ROOM = "joinRoom";
    static constexpr const char* JOIN_ROOM_ERROR = "joinRoomError";
    static constexpr const char* USER_LEAVE_ROOM = "userLeaveRoom";
    static constexpr const char* USER_COUNT_CHANGE = "userCountChange";
    static constexpr const char* DATA = "data";
    static constexpr const char* PRIVATE_MESSAGE = "privateMessage";
    static constexpr const char* ADMIN_MESSAGE = "adminMessage";

    explicit ServerEvent(std::string type, std::any data = {})
        : Event(std::move(type), std::move(data), {}, platform::mvc::Bubbles::No) {}
    PLATFORM_EVENT_CLASS(ServerEvent)
};

}  // namespace online::server
