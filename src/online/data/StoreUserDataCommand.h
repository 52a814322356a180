// Tells the game server to store the player's data before a store purchase
// ("storeUserData" {}); the shop starts the purchase from the event's
// callback, which runs only on an "ok" answer.
#pragma once

#include <string>

#include "frame/core/commands/AbstractServerCommand.h"
#include "online/server/ServerCommands.h"

namespace online::data {

class StoreUserDataCommand : public frame::core::commands::AbstractServerCommand {
protected:
    std::string command() const override { return server::ServerCommands::STORE_USER_DATA; }
    nlohmann::json getParams(platform::mvc::Event&) override { return nlohmann::json::object(); }
    void handleResult(const nlohmann::json&) override { eventCallback(); }
};

}  // namespace online::data
