// The head-to-head relay's chat receiver: another user's private message
// becomes the opponent's chat line in GameModel::chatMessage, which the chat
// bar follows. A line that starts with the word "joker_used" is shown as
// that key's translation alone. Hooked up as SessionHooks::chatReceived.
#pragma once

#include <functional>
#include <string>

namespace frame::models {
class GameModel;
}

namespace online::relay {

class ChatReceiver {
public:
    static constexpr std::size_t MAX_TEXT = 1024;
    static constexpr const char* JOKER_USED = "joker_used";

    ChatReceiver() = delete;
    // False when the line was dropped: no game room, empty or too long.
    static bool receive(frame::models::GameModel& model, const std::string& text);
    static std::function<void(const std::string&)> forModel(frame::models::GameModel& model);
};

}  // namespace online::relay
