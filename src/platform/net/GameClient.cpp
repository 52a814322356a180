/*
 * Runs one TCP connection to the game server, with one JSON message on each line, entirely from
 * poll() on the caller's loop. Received bytes pass from startRead() through the framer to
 * handleLine(), whose table picks the handler that checks the fields and raises an event. Outgoing
 * calls build a message for send(), which queues it for writeNext() to write one at a time.
 * Closing a connection raises generation_, and completions carry the number they began with, so
 * late ones from an older connection are ignored. The loop has to ask describeWait() what to wait
 * for and then call poll() again.
 */
#include "platform/net/GameClient.h"

#include <limits>
#include <unordered_map>

#include "platform/debug/Log.h"
#include "platform/net/JsonLine.h"
#include "platform/net/Protocol.h"

namespace platform::net {
namespace {

constexpr const char* MODULE = "net";
// How often a connection whose host name is being resolved is looked at.
constexpr std::int64_t RESOLVE_POLL_MS = 10;
// Handlers treat a longer text in one of two ways: boundedTextField() rejects it, while error
// texts are cut to this length.
constexpr std::size_t MAX_TEXT = 64 * 1024;

using debug::Log;

// The pointer leads into the message itself, so it is good only while that message lives and is
// not changed.
const std::string* stringField(const nlohmann::json& message, const char* key) {
    auto found = message.find(key);
    if (found == message.end() || !found->is_string()) {
        return nullptr;
    }
    return found->get_ptr<const std::string*>();
}

// Takes whole numbers only, so 5.0 is refused. An unsigned value above the signed maximum, such as
// 9223372036854775808, is refused too, as the conversion would turn it negative.
std::optional<std::int64_t> integerField(const nlohmann::json& message, const char* key) {
    auto found = message.find(key);
    if (found == message.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    if (found->is_number_unsigned() &&
        found->get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    return found->get<std::int64_t>();
}

// A text that is there and no longer than MAX_TEXT.
const std::string* boundedTextField(const nlohmann::json& message, const char* key) {
    const std::string* text = stringField(message, key);
    return text != nullptr && text->size() <= MAX_TEXT ? text : nullptr;
}

const nlohmann::json* objectField(const nlohmann::json& message, const char* key) {
    auto found = message.find(key);
    if (found == message.end() || !found->is_object()) {
        return nullptr;
    }
    return &*found;
}

// Both the id and the name must be valid; half a user counts as none.
std::optional<UserRef> userField(const nlohmann::json& message, const char* key) {
    const nlohmann::json* user = objectField(message, key);
    if (!user) {
        return std::nullopt;
    }
    auto id = integerField(*user, "id");
    const std::string* name = boundedTextField(*user, "name");
    if (!id || !name) {
        return std::nullopt;
    }
    return UserRef{*id, *name};
}

std::optional<Room> roomField(const nlohmann::json& message, const char* key) {
    auto found = message.find(key);
    return found == message.end() ? std::nullopt : Room::fromJson(*found);
}

void drop(std::string_view kind, std::string_view reason) {
    Log::warn(MODULE, "dropped \"" + std::string(kind) +
                          "\" message from the server: " + std::string(reason));
}

}  // namespace

GameClient::GameClient() = default;

GameClient::~GameClient() {
    if (socket_) {
        asio::error_code ignored;
        socket_->close(ignored);
    }
}

// Replaces a connection that is open or being made without raising an event for the old one. The
// outcome of the new attempt arrives as a CONNECTION event from poll(), not inside this call.
void GameClient::connect(const std::string& host, int port) {
    closeConnection();
    // Half a line left from the old connection would otherwise be joined to the first line of the
    // new one.
    framer_.reset();
    socket_ = std::make_unique<asio::ip::tcp::socket>(io_);
    state_ = State::Connecting;
    // Read after closeConnection() has raised it. If it goes from 4 to 5 there, this attempt
    // carries 5, and a later connect() makes it 6, which turns the completions of this attempt
    // away.
    const std::uint64_t generation = generation_;
    platform::mvc::OwnerToken::Watch alive = alive_.watch();

    auto fail = [this](const std::string& why) {
        // Set before the event is raised, so that a handler which calls connect() again does not
        // have its Connecting state overwritten.
        state_ = State::Idle;
        Log::warn(MODULE, "connection failed: " + why);
        GameClientEvent event(GameClientEvent::CONNECTION);
        event.success = false;
        event.text = why;
        raise(event);
    };
    // The port is narrowed to 16 bits further down, where 65537 would quietly become 1.
    if (port <= 0 || port > 65535) {
        // Posted work makes no socket ready, so the flag has describeWait() ask for a wake at
        // once. Posting keeps the event out of the caller's own call.
        pollSoon_ = true;
        asio::post(io_, [this, alive, generation, fail, port] {
            if (alive && generation == generation_) {
                fail("port out of range: " + std::to_string(port));
            }
        });
        return;
    }
    auto onConnected = [this, alive, generation, fail](const asio::error_code& error) {
        // The watch must be tested first: once the client is gone, generation_ cannot be read.
        if (!alive || generation != generation_) {
            return;
        }
        if (error) {
            fail(error.message());
            return;
        }
        asio::error_code ignored;
        // Sends small messages without waiting to fill a packet. A failure only costs delay, so
        // the error is ignored.
        socket_->set_option(asio::ip::tcp::no_delay(true), ignored);
        state_ = State::Connected;
        // Reading starts before the event is raised, because a handler may close or replace the
        // connection; a read started afterwards would take the new generation for its own.
        startRead();
        GameClientEvent event(GameClientEvent::CONNECTION);
        event.success = true;
        raise(event);
    };
    asio::error_code parseError;
    asio::ip::address address = asio::ip::make_address(host, parseError);
    if (!parseError) {
        socket_->async_connect(asio::ip::tcp::endpoint(address, static_cast<unsigned short>(port)),
                               onConnected);
        return;
    }
    // The completion holds a share of the resolver, which keeps it alive until the lookup ends.
    // Closing the connection does not cancel the lookup; its late answer is dropped by the
    // generation test.
    auto resolver = std::make_shared<asio::ip::tcp::resolver>(io_);
    resolver->async_resolve(
        host, std::to_string(port),
        [this, alive, generation, fail, onConnected, resolver](
            const asio::error_code& error, asio::ip::tcp::resolver::results_type results) {
            if (!alive || generation != generation_) {
                return;
            }
            if (error || results.empty()) {
                fail(error ? error.message() : "no address");
                return;
            }
            // Every address in turn: "localhost" may name ::1 before 127.0.0.1.
            asio::async_connect(
                *socket_, results,
                [onConnected](const asio::error_code& error, const asio::ip::tcp::endpoint&) {
                    onConnected(error);
                });
        });
}

// Giving up an attempt that has not connected yet is silent. Only a connection that was up gives a
// CONNECTION_LOST event, with the text "closed".
void GameClient::disconnect() {
    if (state_ == State::Idle) {
        return;
    }
    const bool wasConnected = state_ == State::Connected;
    closeConnection();
    if (!wasConnected) {
        return;
    }
    platform::mvc::OwnerToken::Watch alive = alive_.watch();
    pollSoon_ = true;
    // This checks only that the client is alive, not the generation, so the notice still arrives
    // when the caller connects again before the next poll().
    asio::post(io_, [this, alive] {
        if (!alive) {
            return;
        }
        Log::info(MODULE, "connection closed by the client");
        GameClientEvent event(GameClientEvent::CONNECTION_LOST);
        event.text = "closed";
        raise(event);
    });
}

// Does nothing unless connected, so one connection is reported lost at most once. The state is
// cleared before the event, which lets a handler call connect() straight away.
void GameClient::lose(const std::string& reason) {
    if (state_ != State::Connected) {
        return;
    }
    closeConnection();
    Log::warn(MODULE, "connection lost: " + reason);
    GameClientEvent event(GameClientEvent::CONNECTION_LOST);
    event.text = reason;
    raise(event);
}

// The shared teardown for connect(), disconnect() and lose(). It raises no event itself, so each
// caller decides what is reported.
void GameClient::closeConnection() {
    if (socket_) {
        asio::error_code ignored;
        socket_->close(ignored);
    }
    state_ = State::Idle;
    // From here on, completions that still wait with the old number return without touching the
    // state.
    ++generation_;
    writeQueue_.clear();
    // The pending write's completion will be turned away by its generation and so cannot clear
    // this flag; left set, it would keep the next connection from writing at all.
    writing_ = false;
    currentRoom_.reset();
}

// Keeps one read going at a time and starts the next after the lines of the last are handled,
// because all reads share readBuffer_ and the framer is fed a view of it.
void GameClient::startRead() {
    const std::uint64_t generation = generation_;
    platform::mvc::OwnerToken::Watch alive = alive_.watch();
    socket_->async_read_some(
        asio::buffer(readBuffer_),
        [this, alive, generation](const asio::error_code& error, std::size_t bytes) {
            if (!alive || generation != generation_) {
                return;
            }
            if (error) {
                lose(error == asio::error::eof ? "closed by the server" : error.message());
                return;
            }
            // A read may bring several lines or only part of one; the framer passes on whole lines
            // and reports those over the limit.
            framer_.feed(
                std::string_view(readBuffer_.data(), bytes),
                [this, generation](std::string_view line) {
                    // A handler may have closed or reopened the connection.
                    if (generation == generation_) {
                        handleLine(line);
                    }
                },
                [] {
                    Log::warn(MODULE, "dropped a line from the server longer than " +
                                          std::to_string(protocol::MAX_LINE_BYTES) + " bytes");
                });
            // If a handler closed the connection, reading ends here. If one opened a new
            // connection, that connection starts its own read, and going on here would make two.
            if (generation == generation_) {
                startRead();
            }
        });
}

// A message that cannot be sent is logged and dropped: nothing is kept for a later connection, and
// no event tells the caller.
void GameClient::send(nlohmann::json message) {
    if (state_ != State::Connected) {
        Log::warn(MODULE, "not connected; dropped \"" + message.value("kind", std::string()) +
                              "\" message");
        return;
    }
    std::string line = JsonLine::encode(message);
    // The limit is tested without the newline, which is added afterwards.
    if (line.size() > protocol::MAX_LINE_BYTES) {
        Log::error(MODULE, "message of " + std::to_string(line.size()) +
                               " bytes exceeds the line limit; not sent");
        return;
    }
    line.push_back('\n');
    writeQueue_.push_back(std::move(line));
    writeNext();
}

// Called after each new message and after each finished write; it returns at once if a write is
// under way or nothing waits. One write may go out in several pieces, so a second one running
// beside it could mix the bytes of two lines.
void GameClient::writeNext() {
    if (writing_ || writeQueue_.empty()) {
        return;
    }
    writing_ = true;
    const std::uint64_t generation = generation_;
    platform::mvc::OwnerToken::Watch alive = alive_.watch();
    // The buffer only points at the bytes of the first queued line, so that entry has to stay in
    // place until the write completes, and is removed only then.
    asio::async_write(*socket_, asio::buffer(writeQueue_.front()),
                      [this, alive, generation](const asio::error_code& error, std::size_t) {
                          if (!alive || generation != generation_) {
                              return;
                          }
                          writing_ = false;
                          if (error) {
                              lose(error.message());
                              return;
                          }
                          writeQueue_.pop_front();
                          writeNext();
                      });
}

std::size_t GameClient::poll() {
    // A completion may start the next read or write, and asio posts its
    // result at once when the socket was already ready: poll until nothing
    // more runs, so no completion waits in the queue while the loop sleeps.
    constexpr int MAX_PASSES = 64;
    // Cleared before the passes, so that work posted by a handler during them can set it again for
    // the next wait.
    pollSoon_ = false;
    std::size_t count = 0;
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        const std::size_t ran = io_.poll();
        // When asio runs out of work it marks the context as stopped, and later polls would run
        // nothing without this restart.
        io_.restart();
        count += ran;
        if (ran == 0) {
            return count;
        }
    }
    // All 64 passes found work, so there may be more. The loop gets its turn, and is asked to come
    // straight back.
    pollSoon_ = true;
    return count;
}

void GameClient::describeWait(runtime::WaitInterest& interest) const {
    // Tested before the Idle return, because disconnect() posts its notice when the state is
    // already Idle.
    if (pollSoon_) {
        interest.wakeWithin(0);
    }
    if (state_ == State::Idle) {
        return;
    }
    // While a host name is being looked up, the socket has not been opened, and there is no
    // descriptor to watch.
    if (!socket_ || !socket_->is_open()) {
        // A name being resolved on asio's own thread: look again soon.
        interest.wakeWithin(RESOLVE_POLL_MS);
        return;
    }
    const int fd = static_cast<int>(socket_->native_handle());
    // A pending connect shows its end by the socket becoming writable, so Connecting waits for
    // writing. Once connected, reading is always of interest, but writing only while a write is
    // under way; an idle socket is nearly always writable and would keep waking the loop.
    interest.watch(fd, state_ == State::Connected, state_ == State::Connecting || writing_);
}

void GameClient::login(const std::string& zone, const std::string& name,
                       const std::string& password) {
    send({{"kind", protocol::LOGIN}, {"zone", zone}, {"name", name}, {"password", password}});
}

void GameClient::autoJoin() {
    send({{"kind", protocol::AUTO_JOIN}});
}

// A room that is not in the known list is refused here without asking the server. The refusal
// comes from poll() as the same JOIN_ROOM_ERROR event that a refusal by the server raises.
void GameClient::joinRoom(std::int64_t roomId) {
    if (rooms_.count(roomId) == 0) {
        platform::mvc::OwnerToken::Watch alive = alive_.watch();
        pollSoon_ = true;
        asio::post(io_, [this, alive, roomId] {
            if (!alive) {
                return;
            }
            GameClientEvent event(GameClientEvent::JOIN_ROOM_ERROR);
            event.text = "room " + std::to_string(roomId) + " is not in the room list";
            raise(event);
        });
        return;
    }
    send({{"kind", protocol::JOIN_ROOM}, {"roomId", roomId}});
}

void GameClient::sendExtensionRequest(const std::string& extension, const std::string& command,
                                      const nlohmann::json& params,
                                      std::optional<std::int64_t> roomId) {
    // Parameters that are not an object are replaced by an empty one, so [1, 2] is sent as {}. The
    // room id is left out of the message unless the caller gives one.
    nlohmann::json message{{"kind", protocol::EXTENSION},
                           {"extension", extension},
                           {"command", command},
                           {"params", params.is_object() ? params : nlohmann::json::object()}};
    if (roomId) {
        message["roomId"] = *roomId;
    }
    send(std::move(message));
}

void GameClient::sendObject(const nlohmann::json& object) {
    send({{"kind", protocol::OBJECT}, {"data", object}});
}

void GameClient::sendPrivateMessage(const std::string& text, std::int64_t recipientId,
                                    std::int64_t roomId) {
    send({{"kind", protocol::PRIVATE_MESSAGE},
          {"text", text},
          {"recipientId", recipientId},
          {"roomId", roomId}});
}

void GameClient::handleLine(std::string_view line) {
    using Handler = void (GameClient::*)(const nlohmann::json&);
    // Built once, on the first line received. A new kind of message needs an entry here, or it is
    // dropped as unknown.
    static const std::unordered_map<std::string, Handler> handlers{
        {protocol::LOGIN, &GameClient::onLogin},
        {protocol::ROOM_LIST, &GameClient::onRoomList},
        {protocol::JOIN_ROOM, &GameClient::onJoinRoom},
        {protocol::JOIN_ROOM_ERROR, &GameClient::onJoinRoomError},
        {protocol::USER_LEAVE_ROOM, &GameClient::onUserLeaveRoom},
        {protocol::USER_COUNT_CHANGE, &GameClient::onUserCountChange},
        {protocol::PRIVATE_MESSAGE, &GameClient::onPrivateMessage},
        {protocol::EXTENSION, &GameClient::onExtension},
        {protocol::OBJECT, &GameClient::onObject},
        {protocol::ADMIN_MESSAGE, &GameClient::onAdminMessage},
        {protocol::ERROR, &GameClient::onError},
    };
    std::string error;
    std::optional<nlohmann::json> message = JsonLine::parseObject(line, error);
    if (!message) {
        // The kind cannot be known yet, so the log shows "?" in its place.
        drop("?", error);
        return;
    }
    const std::string* kind = stringField(*message, "kind");
    if (!kind) {
        drop("?", "no kind");
        return;
    }
    auto handler = handlers.find(*kind);
    if (handler == handlers.end()) {
        drop(*kind, "unknown kind");
        return;
    }
    (this->*handler->second)(*message);
}

void GameClient::onLogin(const nlohmann::json& message) {
    auto success = message.find("success");
    if (success == message.end() || !success->is_boolean()) {
        drop(protocol::LOGIN, "no success flag");
        return;
    }
    GameClientEvent event(GameClientEvent::LOGIN);
    event.success = success->get<bool>();
    if (const std::string* error = stringField(message, "error")) {
        // The error text is optional and is cut when too long; rejecting it would lose the answer
        // to the login.
        event.text = error->substr(0, MAX_TEXT);
    }
    raise(event);
}

void GameClient::onRoomList(const nlohmann::json& message) {
    auto list = message.find("rooms");
    if (list == message.end() || !list->is_array()) {
        drop(protocol::ROOM_LIST, "no rooms");
        return;
    }
    // The list is built aside and takes the place of rooms_ only when all its records are good, so
    // one bad record leaves the known rooms as they were.
    std::map<std::int64_t, Room> rooms;
    GameClientEvent event(GameClientEvent::ROOM_LIST_UPDATE);
    for (const nlohmann::json& entry : *list) {
        std::optional<Room> room = Room::fromJson(entry);
        if (!room) {
            drop(protocol::ROOM_LIST, "bad room record");
            return;
        }
        rooms[room->id] = *room;
    }
    // The map puts the rooms in order of id, and a repeated id keeps its last record: 7, 3, 7
    // gives rooms 3 and 7.
    for (const auto& [id, room] : rooms) {
        event.rooms.push_back(room);
    }
    // Stored before the event is raised, so that a handler can pass one of these rooms to
    // joinRoom() at once.
    rooms_ = std::move(rooms);
    raise(event);
}

void GameClient::onJoinRoom(const nlohmann::json& message) {
    std::optional<Room> room = roomField(message, "room");
    if (!room) {
        drop(protocol::JOIN_ROOM, "bad room record");
        return;
    }
    currentRoom_ = *room;
    // The joined room is added to the known rooms even if no list named it, so later count changes
    // find it.
    rooms_[room->id] = *room;
    GameClientEvent event(GameClientEvent::JOIN_ROOM);
    event.room = *room;
    raise(event);
}

void GameClient::onJoinRoomError(const nlohmann::json& message) {
    const std::string* error = stringField(message, "error");
    if (!error) {
        drop(protocol::JOIN_ROOM_ERROR, "no error text");
        return;
    }
    GameClientEvent event(GameClientEvent::JOIN_ROOM_ERROR);
    event.text = error->substr(0, MAX_TEXT);
    raise(event);
}

void GameClient::onUserLeaveRoom(const nlohmann::json& message) {
    auto roomId = integerField(message, "roomId");
    auto user = userField(message, "user");
    if (!roomId || !user) {
        drop(protocol::USER_LEAVE_ROOM, "bad room or user");
        return;
    }
    GameClientEvent event(GameClientEvent::USER_LEAVE_ROOM);
    event.roomId = *roomId;
    event.sender = *user;
    // Built again from the checked values, so other fields the server may have sent do not reach
    // the listeners.
    event.message = {{"roomId", *roomId}, {"user", {{"id", user->id}, {"name", user->name}}}};
    raise(event);
}

void GameClient::onUserCountChange(const nlohmann::json& message) {
    std::optional<Room> room = roomField(message, "room");
    if (!room) {
        drop(protocol::USER_COUNT_CHANGE, "bad room record");
        return;
    }
    // Only a known room is updated, so this message cannot add one to the list; the event is
    // raised in either case.
    if (auto known = rooms_.find(room->id); known != rooms_.end()) {
        known->second = *room;
    }
    GameClientEvent event(GameClientEvent::USER_COUNT_CHANGE);
    event.room = *room;
    raise(event);
}

void GameClient::onPrivateMessage(const nlohmann::json& message) {
    const std::string* text = boundedTextField(message, "text");
    auto roomId = integerField(message, "roomId");
    if (!text || !roomId) {
        drop(protocol::PRIVATE_MESSAGE, "bad text or room");
        return;
    }
    GameClientEvent event(GameClientEvent::PRIVATE_MESSAGE);
    event.text = *text;
    event.roomId = *roomId;
    // The sender may be missing, and the event then keeps its default one. A sender that is there
    // but malformed drops the whole message.
    if (message.contains("sender")) {
        auto sender = userField(message, "sender");
        if (!sender) {
            drop(protocol::PRIVATE_MESSAGE, "bad sender");
            return;
        }
        event.sender = *sender;
    }
    raise(event);
}

void GameClient::onExtension(const nlohmann::json& message) {
    const nlohmann::json* body = objectField(message, "message");
    // The command must be a text, and the code, if there is one, must be a text too, so listeners
    // can read both as strings. Other fields are passed on unchecked.
    if (!body || !stringField(*body, "command")) {
        drop(protocol::EXTENSION, "no message with a command");
        return;
    }
    auto code = body->find("code");
    if (code != body->end() && !code->is_string()) {
        drop(protocol::EXTENSION, "code is not a text");
        return;
    }
    GameClientEvent event(GameClientEvent::EXTENSION_RESPONSE);
    event.message = *body;
    raise(event);
}

void GameClient::onObject(const nlohmann::json& message) {
    const nlohmann::json* body = objectField(message, "data");
    if (!body) {
        drop(protocol::OBJECT, "no object");
        return;
    }
    GameClientEvent event(GameClientEvent::OBJECT_MESSAGE);
    event.message = *body;
    // Unlike in a private message, a malformed sender is treated as a missing one, and the object
    // is still delivered.
    if (auto sender = userField(message, "sender")) {
        event.sender = *sender;
    }
    raise(event);
}

void GameClient::onAdminMessage(const nlohmann::json& message) {
    const std::string* text = boundedTextField(message, "text");
    if (!text) {
        drop(protocol::ADMIN_MESSAGE, "bad text");
        return;
    }
    GameClientEvent event(GameClientEvent::ADMIN_MESSAGE);
    event.text = *text;
    raise(event);
}

// Only written to the log, cut to 512 bytes; no event is raised, so listeners do not learn of it.
void GameClient::onError(const nlohmann::json& message) {
    const std::string* error = stringField(message, "error");
    Log::warn(MODULE, "the server reported an error: " +
                          (error ? error->substr(0, 512) : std::string("(no text)")));
}

}  // namespace platform::net
