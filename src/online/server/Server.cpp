/*
 * Stands between the callers and the game client in both directions. Requests such as login and
 * joinRoom are logged, recorded by RequestsLogger and passed to the client; the first connect
 * creates that client, so before it they reach the logs and go no further. Client events come in
 * through the table in subscribe and are raised again as ServerEvents, some after filtering. The
 * handlers share state: login stores the name by which onPrivateMessage drops the player's own
 * lines, and both room lists and room updates replace rooms_.
 */
#include "online/server/Server.h"

#include <limits>

#include "online/server/GameCommands.h"
#include "online/server/PrivateMessage.h"
#include "online/server/ServerEvent.h"
#include "platform/debug/Log.h"
#include "platform/net/GameClientEvent.h"
#include "services/tracking/RequestsLogger.h"

namespace online::server {
namespace {

constexpr const char* MODULE = "server";

using platform::debug::Log;
using platform::net::GameClientEvent;
using platform::net::Room;

// The cast is unchecked and relies on the handlers being registered for GameClientEvent types
// alone; do not use it on other events.
const GameClientEvent& clientEvent(platform::mvc::Event& event) {
    return static_cast<const GameClientEvent&>(event);
}

}  // namespace

Server::Server() = default;
Server::~Server() = default;

void Server::connect(const std::string& ip, int port, const std::string& zone,
                     const std::string& defaultRoom) {
    ip_ = ip;
    port_ = port;
    zone_ = zone;
    defaultRoom_ = defaultRoom;
    // The client and its listeners are made once and reused by later connects; subscribing again
    // would run each handler twice per event. Both the listeners and the publisher are dealt with
    // before the client connects, so the first connection result finds its handler in place.
    if (!client_) {
        client_ = std::make_unique<platform::net::GameClient>();
        subscribe();
        if (publishClient_) {
            publishClient_(client_.get());
        }
    }
    log("connect", ip + ":" + std::to_string(port));
    services::tracking::RequestsLogger::connect(ip, port);
    client_->connect(ip, port);
}

// Maps each client event type to a member function. A type left out of the table gets no handler,
// so nothing would be raised for it.
void Server::subscribe() {
    using Handler = void (Server::*)(platform::mvc::Event&);
    const std::pair<const char*, Handler> table[] = {
        {GameClientEvent::CONNECTION, &Server::onConnection},
        {GameClientEvent::CONNECTION_LOST, &Server::onConnectionLost},
        {GameClientEvent::LOGIN, &Server::onLogin},
        {GameClientEvent::ROOM_LIST_UPDATE, &Server::onRoomListUpdate},
        {GameClientEvent::JOIN_ROOM, &Server::onJoinRoom},
        {GameClientEvent::JOIN_ROOM_ERROR, &Server::onJoinRoomError},
        {GameClientEvent::USER_LEAVE_ROOM, &Server::onUserLeaveRoom},
        {GameClientEvent::USER_COUNT_CHANGE, &Server::onUserCountChange},
        {GameClientEvent::PRIVATE_MESSAGE, &Server::onPrivateMessage},
        {GameClientEvent::EXTENSION_RESPONSE, &Server::onExtensionResponse},
        {GameClientEvent::OBJECT_MESSAGE, &Server::onObjectMessage},
        {GameClientEvent::ADMIN_MESSAGE, &Server::onAdminMessage},
    };
    for (const auto& entry : table) {
        auto handler = entry.second;
        // handler is captured by value because the table ends with this function. The listeners
        // hold a plain this, which works because the Server owns the client they are attached to.
        client_->addEventListener(
            entry.first, [this, handler](platform::mvc::Event& event) { (this->*handler)(event); });
    }
}

void Server::log(const std::string& step, const std::string& detail) {
    // Every message in and out, keep-alives and the whole configuration
    // among them: for a verbose log only. The traffic log proper is the
    // RequestsLogger, written beside each step.
    Log::debug(MODULE, detail.empty() ? step : step + " " + detail);
}

// Each caller fixes the payload's type, and std::any gives its value back only under that exact
// type: JOIN_ROOM carries a Room, JOIN_ROOM_ERROR a std::string. Without data the any is empty.
void Server::raise(const char* type, std::any data) {
    ServerEvent event(type, std::move(data));
    dispatchEvent(event);
}

void Server::login(const std::string& name, const std::string& password) {
    // The password is a credential: it is never logged.
    log("login", name);
    services::tracking::RequestsLogger::login();
    // Kept for onPrivateMessage to compare senders with, and stored even when there is no client
    // yet.
    username_ = name;
    if (client_) {
        client_->login(zone_, name, password);
    }
}

void Server::joinRoom(std::int64_t id) {
    log("joinRoom", std::to_string(id));
    // The id is narrowed to 32 bits for the logger alone; the client gets the full 64-bit value.
    services::tracking::RequestsLogger::joinRoom(static_cast<std::int32_t>(id));
    if (client_) {
        client_->joinRoom(id);
    }
}

void Server::sendLobbyMesage(const std::string& command, const nlohmann::json& params) {
    log("lobbyRequest", command + " " + params.dump());
    services::tracking::RequestsLogger::sendLobbyMessage(command, params);
    if (client_) {
        client_->sendExtensionRequest(LOBBY_EXTENSION, command, params);
    }
}

// Differs from a lobby request in its extension and in needing a room id, which the caller must
// supply because the Server keeps no current room.
void Server::sendPvPMessage(const std::string& command, const nlohmann::json& params,
                            std::int64_t roomId) {
    log("roomRequest", command + " " + params.dump() + " room " + std::to_string(roomId));
    services::tracking::RequestsLogger::sendPvPMessage(command, params,
                                                       static_cast<std::int32_t>(roomId));
    if (client_) {
        client_->sendExtensionRequest(ROOM_EXTENSION, command, params, roomId);
    }
}

void Server::sendChatMessage(const std::string& text, std::int64_t recipientId,
                             std::int64_t roomId) {
    log("chat", text + " to " + std::to_string(recipientId) + " room " + std::to_string(roomId));
    services::tracking::RequestsLogger::sendChatmessage(
        text, static_cast<std::int32_t>(recipientId), static_cast<std::int32_t>(roomId));
    if (client_) {
        client_->sendPrivateMessage(text, recipientId, roomId);
    }
}

void Server::sendObject(const std::string& command, const nlohmann::json& params) {
    if (client_) {
        // params travels as dumped text, not as a nested object: {"value": 3} goes out under data
        // as a string, which the receiver has to parse again. This call writes to neither log.
        client_->sendObject({{"command", command}, {"data", params.dump()}});
    }
}

// client_ stays in place, so a later connect reuses it together with its listeners.
void Server::disconnect() {
    if (client_) {
        client_->disconnect();
    }
}

// The success flag picks one of two ServerEvents. The failure text goes to the log and is not
// passed to listeners.
void Server::onConnection(platform::mvc::Event& event) {
    const bool success = clientEvent(event).success;
    log("connection", success ? "ok" : "failed: " + clientEvent(event).text);
    services::tracking::RequestsLogger::connected(success);
    raise(success ? ServerEvent::CONNECTED : ServerEvent::CONNECTION_ERROR);
}

void Server::onConnectionLost(platform::mvc::Event& event) {
    log("disconnection", clientEvent(event).text);
    services::tracking::RequestsLogger::disconnected();
    raise(ServerEvent::DISCONNECTED);
}

void Server::onLogin(platform::mvc::Event& event) {
    const bool success = clientEvent(event).success;
    log("loginResult", success ? "ok" : "failed: " + clientEvent(event).text);
    services::tracking::RequestsLogger::loginComplete(success);
    raise(success ? ServerEvent::LOGGED_IN : ServerEvent::LOGIN_FAILED);
}

void Server::onRoomListUpdate(platform::mvc::Event& event) {
    const GameClientEvent& update = clientEvent(event);
    nlohmann::json list = nlohmann::json::array();
    // Each update replaces the whole map, so a room missing from the new list is gone from
    // rooms().
    rooms_.clear();
    for (const Room& room : update.rooms) {
        list.push_back(room.toJson());
        rooms_[room.id] = room;
    }
    log("roomList", list.dump());
    services::tracking::RequestsLogger::roomListUpdated(list);
    // rooms_ is complete before the automatic join and the event, so a listener reading rooms()
    // finds the new list.
    client_->autoJoin();
    raise(ServerEvent::ROOMS_LIST_UPDATED);
}

void Server::onJoinRoom(platform::mvc::Event& event) {
    const Room& room = clientEvent(event).room;
    log("joinedRoom", std::to_string(room.id));
    services::tracking::RequestsLogger::joinedRoom(static_cast<std::int32_t>(room.id));
    raise(ServerEvent::JOIN_ROOM, room);
}

void Server::onJoinRoomError(platform::mvc::Event& event) {
    const std::string& error = clientEvent(event).text;
    log("joinRoomError", error);
    services::tracking::RequestsLogger::joinRoomError(error);
    raise(ServerEvent::JOIN_ROOM_ERROR, error);
}

void Server::onUserLeaveRoom(platform::mvc::Event& event) {
    const nlohmann::json& params = clientEvent(event).message;
    log("userLeft", params.dump());
    services::tracking::RequestsLogger::userLeftRoom(params);
    raise(ServerEvent::USER_LEAVE_ROOM, params);
}

// Carries the whole room to listeners but, unlike the join and leave handlers, writes no log
// entry.
void Server::onUserCountChange(platform::mvc::Event& event) {
    raise(ServerEvent::USER_COUNT_CHANGE, clientEvent(event).room);
}

void Server::onPrivateMessage(platform::mvc::Event& event) {
    const GameClientEvent& message = clientEvent(event);
    // The player's own line coming back.
    if (!message.sender.name.empty() && message.sender.name == username_) {
        // A message with no sender name does not get here, so before login, while username_ is
        // still empty, it is not taken for the player's own.
        return;
    }
    // The game model keeps user and room ids in 32 bits; a sender or room
    // outside that range could only be matched to the opponent by a wrap.
    constexpr std::int64_t MAX_ID = std::numeric_limits<std::int32_t>::max();
    // Ids from 0 to 2147483647 pass, as do a name of exactly 128 bytes and a text of exactly
    // 65536; one more drops the message. The narrowing casts below depend on this check.
    if (message.sender.id < 0 || message.sender.id > MAX_ID || message.roomId < 0 ||
        message.roomId > MAX_ID || message.sender.name.size() > MAX_SENDER_NAME ||
        message.text.size() > MAX_PRIVATE_TEXT) {
        Log::warn(MODULE, "private message with a bad sender, room or length; dropped");
        return;
    }
    raise(ServerEvent::PRIVATE_MESSAGE,
          PrivateMessage{message.text, static_cast<std::int32_t>(message.sender.id),
                         message.sender.name, static_cast<std::int32_t>(message.roomId)});
}

void Server::onExtensionResponse(platform::mvc::Event& event) {
    const nlohmann::json& message = clientEvent(event).message;
    // The update is applied before DATA is raised, so listeners already see the new room in
    // rooms(). The message is raised even if its room data was rejected.
    if (message.value("command", std::string()) == GameCommands::ROOM_UPDATE) {
        applyRoomUpdate(message);
    }
    log("extensionMessage", message.dump());
    services::tracking::RequestsLogger::logResponse(message);
    raise(ServerEvent::DATA, message);
}

void Server::applyRoomUpdate(const nlohmann::json& message) {
    auto data = message.find("data");
    std::optional<Room> room;
    // data is expected as text for Room::fromValues, not as a nested object; if it is absent or of
    // another type, room stays empty and nothing changes.
    if (data != message.end() && data->is_string()) {
        room = Room::fromValues(data->get_ref<const std::string&>());
    }
    if (!room) {
        Log::warn(MODULE, "room update with bad room data; rooms unchanged");
        return;
    }
    // Keyed by id: the id a server sends never sizes a list here.
    rooms_ = {{room->id, *room}};
    // The client is given the one-room map before it is told to join: with rooms 3 and 5 known and
    // an update for 9, rooms_ holds only 9 by the time joinRoom(9) runs.
    client_->setRoomList(rooms_);
    client_->autoJoin();
    client_->joinRoom(room->id);
}

void Server::onObjectMessage(platform::mvc::Event& event) {
    const nlohmann::json& message = clientEvent(event).message;
    auto command = message.find("command");
    if (command == message.end() || !command->is_string()) {
        return;
    }
    const std::string& name = command->get_ref<const std::string&>();
    // MOVE and UNDO share the DATA event with extension responses, so listeners tell them apart by
    // command. The message goes on as received, without parsing its data; other commands are
    // dropped with no log entry.
    if (name == GameCommands::MOVE || name == GameCommands::UNDO) {
        raise(ServerEvent::DATA, message);
    }
}

void Server::onAdminMessage(platform::mvc::Event& event) {
    const std::string& text = clientEvent(event).text;
    log("adminMessage", text);
    services::tracking::RequestsLogger::adminMessage(text);
    // Listeners receive a copy of the text as a std::string, so they may keep it after the
    // client's event is gone.
    raise(ServerEvent::ADMIN_MESSAGE, text);
}

}  // namespace online::server
