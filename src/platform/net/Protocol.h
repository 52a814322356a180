// Limits and message kinds of the game-server wire protocol (docs/protocol.md):
// TCP, one JSON object per line. Shared by the client and the local server.
#pragma once

#include <cstddef>

namespace platform::net::protocol {

// A line longer than this (without its line feed) is refused.
inline constexpr std::size_t MAX_LINE_BYTES = 1024 * 1024;
// Nesting deeper than this is refused, so no message can exhaust the stack.
inline constexpr int MAX_JSON_DEPTH = 64;

// Client to server.
inline constexpr const char* LOGIN = "login";
inline constexpr const char* AUTO_JOIN = "autoJoin";
inline constexpr const char* JOIN_ROOM = "joinRoom";
inline constexpr const char* EXTENSION = "extension";
inline constexpr const char* OBJECT = "object";
inline constexpr const char* PRIVATE_MESSAGE = "privateMessage";

// Server to client (LOGIN, JOIN_ROOM, EXTENSION, OBJECT and PRIVATE_MESSAGE too).
inline constexpr const char* ROOM_LIST = "roomList";
inline constexpr const char* JOIN_ROOM_ERROR = "joinRoomError";
inline constexpr const char* USER_LEAVE_ROOM = "userLeaveRoom";
inline constexpr const char* USER_COUNT_CHANGE = "userCountChange";
inline constexpr const char* ADMIN_MESSAGE = "adminMessage";
inline constexpr const char* ERROR = "error";

}  // namespace platform::net::protocol
