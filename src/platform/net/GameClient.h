// The game-server client: one TCP connection speaking the line protocol of
// docs/protocol.md, with zones, rooms, extension requests, object, private and
// administrator messages. Non-blocking: nothing happens until poll(), and every
// event is raised from inside poll() on the caller's thread. Everything the
// server sends is checked; a bad line is logged and dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <asio.hpp>
#include <nlohmann/json.hpp>

#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/OwnerToken.h"
#include "platform/net/GameClientEvent.h"
#include "platform/net/LineFramer.h"
#include "platform/net/Room.h"
#include "platform/runtime/WaitInterest.h"

namespace platform::net {

class GameClient : public mvc::EventDispatcher {
public:
    GameClient();
    ~GameClient() override;

    // Opens a connection; a connection already open is closed first. The
    // result comes as a CONNECTION event.
    void connect(const std::string& host, int port);
    // Closes the connection; CONNECTION_LOST follows from the next poll().
    void disconnect();
    bool isConnected() const { return state_ == State::Connected; }

    void login(const std::string& zone, const std::string& name, const std::string& password);
    // Joins the zone's default room.
    void autoJoin();
    // Joins a room of the room list; a room not in the list is a JOIN_ROOM_ERROR.
    void joinRoom(std::int64_t roomId);
    void sendExtensionRequest(const std::string& extension, const std::string& command,
                              const nlohmann::json& params,
                              std::optional<std::int64_t> roomId = std::nullopt);
    // Sends an object message to the other users of the room the client is in.
    void sendObject(const nlohmann::json& object);
    void sendPrivateMessage(const std::string& text, std::int64_t recipientId, std::int64_t roomId);

    const std::map<std::int64_t, Room>& roomList() const { return rooms_; }
    void setRoomList(std::map<std::int64_t, Room> rooms) { rooms_ = std::move(rooms); }
    std::optional<Room> currentRoom() const { return currentRoom_; }

    // Runs whatever I/O is ready and the handlers it completes; returns their count.
    std::size_t poll();
    // The socket the connection waits on (reading, and writing while a write
    // or the connect is under way) and whether work is queued that needs a
    // poll at once, for the main loop's one wait.
    void describeWait(runtime::WaitInterest& interest) const;
    asio::io_context& ioContext() { return io_; }

    // Decodes and dispatches one line as if it had arrived; for benchmarks and tests.
    void handleLine(std::string_view line);

private:
    enum class State { Idle, Connecting, Connected };

    void startRead();
    void send(nlohmann::json message);
    void writeNext();
    void lose(const std::string& reason);
    // Closes the socket and forgets the connection's queue and room; the
    // bumped generation makes the old socket's completions do nothing.
    void closeConnection();
    void raise(GameClientEvent& event) { dispatchEvent(event); }

    void onLogin(const nlohmann::json& message);
    void onRoomList(const nlohmann::json& message);
    void onJoinRoom(const nlohmann::json& message);
    void onJoinRoomError(const nlohmann::json& message);
    void onUserLeaveRoom(const nlohmann::json& message);
    void onUserCountChange(const nlohmann::json& message);
    void onPrivateMessage(const nlohmann::json& message);
    void onExtension(const nlohmann::json& message);
    void onObject(const nlohmann::json& message);
    void onAdminMessage(const nlohmann::json& message);
    void onError(const nlohmann::json& message);

    asio::io_context io_;
    std::unique_ptr<asio::ip::tcp::socket> socket_;
    State state_ = State::Idle;
    // Bumped on every connect and close, so completions of an old socket do nothing.
    std::uint64_t generation_ = 0;
    std::array<char, 64 * 1024> readBuffer_{};
    LineFramer framer_{LineFramer::Overflow::SkipLine};
    std::deque<std::string> writeQueue_;
    bool writing_ = false;
    // Work was posted outside poll(), or poll() stopped before the queue was empty.
    bool pollSoon_ = false;
    std::map<std::int64_t, Room> rooms_;
    std::optional<Room> currentRoom_;
    // Completions hold this weakly, so none runs after the client is gone.
    platform::mvc::OwnerToken alive_;
};

}  // namespace platform::net
