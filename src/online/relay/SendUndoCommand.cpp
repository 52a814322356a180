/*
 * Hands the event's JSON object to the room unchanged; when not in a room it sends nothing and
 * runs the event's callback at once.
 */
#include "online/relay/SendUndoCommand.h"

#include "frame/models/GameModel.h"

namespace online::relay {

void SendUndoCommand::execute(platform::mvc::Event& event) {
    _callback = event.callback;
    if (!inRoom()) {
        callback();
        return;
    }
    const auto* record = event.dataAs<nlohmann::json>();
    if (record == nullptr || !record->is_object() || !room) {
        return;
    }
    room->sendObject(command(), *record);
}

}  // namespace online::relay
