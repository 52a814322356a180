// The one object all game-server traffic passes through: a thin wrapper over
// the game-server client that turns the client's events into ServerEvents.
// The application core creates it and hands it to every command. Requests
// carry no identifier; commands match replies by name (AbstractServerCommand).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/core/commands/ServerTransport.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/net/GameClient.h"
#include "platform/net/Room.h"

namespace online::server {

class Server : public platform::mvc::EventDispatcher,
               public frame::core::commands::ServerTransport {
public:
    static constexpr const char* LOBBY_EXTENSION = "dunmoreLobbyNew";
    static constexpr const char* ROOM_EXTENSION = "pvp";
    // A private message beyond the wire's limits is dropped, not raised.
    static constexpr std::size_t MAX_PRIVATE_TEXT = 64 * 1024;
    static constexpr std::size_t MAX_SENDER_NAME = 128;

    Server();
    ~Server() override;

    void connect(const std::string& ip, int port, const std::string& zone,
                 const std::string& defaultRoom);
    void login(const std::string& name, const std::string& password);
    void joinRoom(std::int64_t id);
    // Rooms by id; a pushed room update leaves only that room here.
    const std::map<std::int64_t, platform::net::Room>& rooms() const { return rooms_; }
    void sendLobbyMesage(const std::string& command, const nlohmann::json& params);
    void sendPvPMessage(const std::string& command, const nlohmann::json& params,
                        std::int64_t roomId);
    void sendChatMessage(const std::string& text, std::int64_t recipientId, std::int64_t roomId);
    void sendObject(const std::string& command, const nlohmann::json& params);
    void disconnect();

    // ServerTransport, for the request commands.
    void sendLobbyRequest(const std::string& command, const nlohmann::json& params) override {
        sendLobbyMesage(command, params);
    }
    platform::mvc::EventDispatcher& serverEvents() override { return *this; }

    // Called once, when the first connect creates the client, so the frame can
    // publish it (Context.server) before any traffic.
    void setClientPublisher(std::function<void(platform::net::GameClient*)> publish) {
        publishClient_ = std::move(publish);
    }
    // The client, created by the first connect and kept for the whole run; null before.
    platform::net::GameClient* client() { return client_.get(); }
    bool isConnected() const { return client_ && client_->isConnected(); }
    // Runs the client's ready I/O; the main loop calls it every pass.
    std::size_t poll() { return client_ ? client_->poll() : 0; }

    const std::string& ip() const { return ip_; }
    int port() const { return port_; }
    const std::string& zone() const { return zone_; }
    const std::string& defaultRoom() const { return defaultRoom_; }
    const std::string& username() const { return username_; }

private:
    void subscribe();
    void log(const std::string& step, const std::string& detail = {});
    void raise(const char* type, std::any data = {});

    void onConnection(platform::mvc::Event& event);
    void onConnectionLost(platform::mvc::Event& event);
    void onLogin(platform::mvc::Event& event);
    void onRoomListUpdate(platform::mvc::Event& event);
    void onJoinRoom(platform::mvc::Event& event);
    void onJoinRoomError(platform::mvc::Event& event);
    void onUserLeaveRoom(platform::mvc::Event& event);
    void onUserCountChange(platform::mvc::Event& event);
    void onPrivateMessage(platform::mvc::Event& event);
    void onExtensionResponse(platform::mvc::Event& event);
    void onObjectMessage(platform::mvc::Event& event);
    void onAdminMessage(platform::mvc::Event& event);
    void applyRoomUpdate(const nlohmann::json& message);

    std::string ip_;
    int port_ = 0;
    std::string zone_;
    std::string defaultRoom_;
    std::map<std::int64_t, platform::net::Room> rooms_;
    std::unique_ptr<platform::net::GameClient> client_;
    std::string username_;
    std::function<void(platform::net::GameClient*)> publishClient_;
};

}  // namespace online::server
