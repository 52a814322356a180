#include "online/relay/RoomChannel.h"

#include "online/server/Server.h"

namespace online::relay {
namespace {

class ServerRoomChannel final : public RoomChannel {
public:
    explicit ServerRoomChannel(online::server::Server& server) : server_(server) {}
    void sendPvPMessage(const std::string& command, const nlohmann::json& params,
                        std::int64_t roomId) override {
        server_.sendPvPMessage(command, params, roomId);
    }
    void sendObject(const std::string& command, const nlohmann::json& params) override {
        server_.sendObject(command, params);
    }
    void sendChatMessage(const std::string& text, std::int64_t recipientId,
                         std::int64_t roomId) override {
        server_.sendChatMessage(text, recipientId, roomId);
    }

private:
    online::server::Server& server_;
};

}  // namespace

std::shared_ptr<RoomChannel> RoomChannel::from(const platform::mvc::Injector& injector) {
    if (RoomChannel* mapped = injector.get<RoomChannel>()) {
        // Not owned: the injector's object outlives every command.
        return std::shared_ptr<RoomChannel>(mapped, [](RoomChannel*) {});
    }
    if (auto* server = injector.get<online::server::Server>()) {
        return std::make_shared<ServerRoomChannel>(*server);
    }
    return nullptr;
}

}  // namespace online::relay
