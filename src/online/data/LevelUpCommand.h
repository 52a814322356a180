// Asks the game server to apply a level-up ("levelUp" {}). Its answer, like
// every "levelUp" message, is applied by the connection's push handler as a
// record with ignoreDelta, so nothing is done with it here.
#pragma once

#include <string>

#include "frame/core/commands/AbstractServerCommand.h"
#include "online/server/ServerCommands.h"

namespace online::data {

class LevelUpCommand : public frame::core::commands::AbstractServerCommand {
protected:
    std::string command() const override { return server::ServerCommands::LEVEL_UP; }
    nlohmann::json getParams(platform::mvc::Event&) override { return nlohmann::json::object(); }
};

}  // namespace online::data
