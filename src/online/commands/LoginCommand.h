// Logs in to the game server once connected: the name and password of the
// login recipe, the salt from the settings. The login reply "login" ends the
// first wait: an acceptance starts the statistics' online reporting, a
// refusal shows the "err_title" alert with the server's error text, and
// either way a developer id gets the connection-check tool. Every room-list
// update after that raises, in this order, GET_CURRENT_TIME, LOAD_CONFIG and
// GET_DB_INFO with {userId}. Only the latest login command listens: a new one
// stops the previous.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/core/commands/AbstractWorldEngineCommand.h"
#include "platform/bind/Subscription.h"

namespace online::server {
class Server;
}
namespace online::session {
struct SessionHooks;
}

namespace online::commands {

class LoginCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;
    // Stops listening, as a newer login command does to this one.
    void stop();
    bool isListening() const { return roomsSubscription_.active(); }

private:
    void onData(platform::mvc::Event& event);
    void onRoomsListUpdated();

    server::Server* gameServer_ = nullptr;          // not owned
    const session::SessionHooks* hooks_ = nullptr;  // not owned
    std::string userId_;
    platform::bind::Subscription dataSubscription_;
    platform::bind::Subscription roomsSubscription_;
};

}  // namespace online::commands
