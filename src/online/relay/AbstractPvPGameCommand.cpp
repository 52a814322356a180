/*
 * Sends a command's message through the room channel instead of the lobby connection. execute
 * keeps the event's continuation and goes on only when the model names a room; sendMessage then
 * passes the command name, its parameters and the room id to the channel. Derived commands can
 * turn cards into text with the encode helpers.
 */
#include "online/relay/AbstractPvPGameCommand.h"

#include "frame/core/events/UIEvent.h"
#include "frame/models/GameModel.h"
#include "platform/debug/Log.h"

namespace online::relay {

void AbstractPvPGameCommand::inject(const platform::mvc::Injector& injector) {
    AbstractServerCommand::inject(injector);
    room = RoomChannel::from(injector);
}

void AbstractPvPGameCommand::execute(platform::mvc::Event& event) {
    // Stored before the room test, because the early exit already calls it.
    _callback = event.callback;
    if (!inRoom()) {
        callback();
        return;
    }
    AbstractServerCommand::execute(event);
}

// Null entries are skipped without leaving a gap. A card of value 7 and suit 2 followed by one of
// value 11 and suit 0 gives "7,2,11,0".
std::string AbstractPvPGameCommand::encode(const engine::table::CardList& cards) {
    std::string text;
    for (const auto& card : cards) {
        if (!card) {
            continue;
        }
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(card->value.get()) + "," + std::to_string(card->suit.get());
    }
    return text;
}

std::string AbstractPvPGameCommand::encodeCardsSequence(
    const engine::table::CardList& cards) const {
    std::string text = encode(cards);
    // A list holding nothing but null entries raises the alert as well. The empty text is still
    // returned, so the caller has to handle it.
    if (text.empty()) {
        alert("err_cards_sequence");
    }
    return text;
}

void AbstractPvPGameCommand::sendMessage(platform::mvc::Event& event) {
    if (!room) {
        platform::debug::Log::error("relay", "no room channel for " + command());
        return;
    }
    room->sendPvPMessage(command(), getParams(event), roomId());
}

void AbstractPvPGameCommand::callback() const {
    if (_callback) {
        _callback();
    }
}

// Without a model this reports NO_ROOM, so execute takes the same path as outside a room.
std::int32_t AbstractPvPGameCommand::roomId() const {
    return gameModel != nullptr ? gameModel->roomId.get() : NO_ROOM;
}

bool AbstractPvPGameCommand::inRoom() const {
    return roomId() != NO_ROOM;
}

void AbstractPvPGameCommand::alert(const char* messageKey) const {
    nlohmann::json descriptor = {{"panel", "AlertPanel"},
                                 {"title", {{"key", "err_title"}}},
                                 {"message", {{"key", messageKey}}},
                                 {"buttons", {"ok"}}};
    dispatch(frame::core::events::UIEvent(frame::core::events::UIEvent::ADD_PANEL, descriptor));
}

}  // namespace online::relay
