// The head-to-head relay's chat receiver: the current opponent's private
// message in the current game room becomes the opponent's chat line in
// GameModel::chatMessage, which the chat bar follows; a line from anyone
// else, or from another room, is dropped. The line is shown as plain text of
// at most MAX_SHOWN_CHARS characters; one that starts with the word
// "joker_used" is shown as that key's translation alone. Hooked up as
// SessionHooks::chatReceived.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace frame::models {
class GameModel;
}
namespace online::server {
struct PrivateMessage;
}

namespace online::relay {

class ChatReceiver {
public:
    static constexpr std::size_t MAX_TEXT = 1024;
    static constexpr std::size_t MAX_SHOWN_CHARS = 50;
    static constexpr const char* JOKER_USED = "joker_used";

    ChatReceiver() = delete;
    // False when the line was dropped: no game room, another room, not the
    // opponent's, empty or too long.
    static bool receive(frame::models::GameModel& model, const server::PrivateMessage& message);
    static std::function<void(const server::PrivateMessage&)> forModel(
        frame::models::GameModel& model);
    // The first maxChars characters of a UTF-8 text, cut between characters,
    // with every control character (a line break, a tab, an escape) turned
    // into a space, so the line stays one line of plain text.
    static std::string plainLine(const std::string& text, std::size_t maxChars = MAX_SHOWN_CHARS);
};

}  // namespace online::relay
