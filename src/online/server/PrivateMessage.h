// Another user's private message as the game-server wrapper hands it on
// (ServerEvent::PRIVATE_MESSAGE): the text with its sender and room, so the
// chat can tell the current opponent's lines from anyone else's.
#pragma once

#include <cstdint>
#include <string>

namespace online::server {

struct PrivateMessage {
    std::string text;
    std::int32_t senderId = -1;  // the server's user id of the sender
    std::string senderName;
    std::int32_t roomId = -1;
};

}  // namespace online::server
