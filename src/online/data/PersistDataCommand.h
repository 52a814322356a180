// Tells the game server to persist the player's data ("persistData" {}) when a
// shop opens; the answer changes nothing.
#pragma once

#include <string>

#include "frame/core/commands/AbstractServerCommand.h"
#include "online/server/ServerCommands.h"

namespace online::data {

class PersistDataCommand : public frame::core::commands::AbstractServerCommand {
protected:
    std::string command() const override { return server::ServerCommands::PERSIST_DATA; }
    nlohmann::json getParams(platform::mvc::Event&) override { return nlohmann::json::object(); }
};

}  // namespace online::data
