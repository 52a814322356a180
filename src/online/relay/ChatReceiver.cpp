#include "online/relay/ChatReceiver.h"

#include <memory>

#include "frame/locale/Loc.h"
#include "frame/models/GameModel.h"
#include "platform/debug/Log.h"

namespace online::relay {

bool ChatReceiver::receive(frame::models::GameModel& model, const std::string& text) {
    if (model.roomId.get() == -1) {
        platform::debug::Log::info("relay", "chat line outside a game room; dropped");
        return false;
    }
    if (text.empty() || text.size() > MAX_TEXT) {
        platform::debug::Log::warn("relay", "chat line empty or too long; dropped");
        return false;
    }
    std::string shown = text;
    if (text.substr(0, text.find(' ')) == JOKER_USED) {
        shown = frame::locale::Loc::tr(JOKER_USED);
    }
    model.chatMessage =
        std::make_shared<frame::vos::ChatMessageVO>(frame::vos::ChatMessageVO::OPPONENT, shown);
    return true;
}

std::function<void(const std::string&)> ChatReceiver::forModel(frame::models::GameModel& model) {
    return [&model](const std::string& text) { receive(model, text); };
}

}  // namespace online::relay
