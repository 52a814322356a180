/*
 * Filters private messages down to the current opponent's lines and puts them in the model as
 * display text. receive runs its checks from room to sender to length, and changes the model only
 * after all have passed.
 */
#include "online/relay/ChatReceiver.h"

#include <memory>

#include "frame/locale/Loc.h"
#include "frame/models/GameModel.h"
#include "online/server/PrivateMessage.h"
#include "platform/debug/Log.h"

namespace online::relay {
namespace {

constexpr const char* MODULE = "relay";

}  // namespace

bool ChatReceiver::receive(frame::models::GameModel& model, const server::PrivateMessage& message) {
    // Tested first, since a message that itself carries room -1 would pass the comparison below.
    if (model.roomId.get() == -1) {
        platform::debug::Log::info(MODULE, "chat line outside a game room; dropped");
        return false;
    }
    if (message.roomId != model.roomId.get()) {
        platform::debug::Log::warn(MODULE, "chat line from another room; dropped");
        return false;
    }
    if (message.senderId != model.opponentId.get()) {
        platform::debug::Log::warn(MODULE,
                                   "chat line from a user who is not the opponent; dropped");
        return false;
    }
    const std::string& text = message.text;
    // The limit counts bytes of the raw text, not characters.
    if (text.empty() || text.size() > MAX_TEXT) {
        platform::debug::Log::warn(MODULE, "chat line empty or too long; dropped");
        return false;
    }
    std::string shown;
    // Compares the first word only: "joker_used 3" matches, "joker_used3" does not. Without a
    // space the whole text is compared.
    if (text.substr(0, text.find(' ')) == JOKER_USED) {
        shown = frame::locale::Loc::tr(JOKER_USED);
    } else {
        shown = plainLine(text);
    }
    model.chatMessage =
        std::make_shared<frame::vos::ChatMessageVO>(frame::vos::ChatMessageVO::OPPONENT, shown);
    return true;
}

std::function<void(const server::PrivateMessage&)> ChatReceiver::forModel(
    frame::models::GameModel& model) {
    // Holds the model by reference, so the model must outlive the returned function.
    return [&model](const server::PrivateMessage& message) { receive(model, message); };
}

std::string ChatReceiver::plainLine(const std::string& text, std::size_t maxChars) {
    std::string line;
    std::size_t count = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool continuation = (byte & 0xC0) == 0x80;
        if (!continuation) {
            // Tested only where a character begins, so the last one kept still receives its
            // remaining bytes. "é" takes two bytes but counts once.
            if (count == maxChars) {
                break;
            }
            ++count;
        }
        line += byte < 0x20 || byte == 0x7F ? ' ' : c;
    }
    return line;
}

}  // namespace online::relay
