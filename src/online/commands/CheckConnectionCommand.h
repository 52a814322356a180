// The keep-alive check: the lobby request "checkConnection" with an empty
// parameter object; on "ok" the event's callback runs. Raised by the
// keep-alive loop and the developer connection-check tool.
#pragma once

#include <string>

#include "frame/core/commands/AbstractServerCommand.h"
#include "online/server/ServerCommands.h"

namespace online::commands {

class CheckConnectionCommand : public frame::core::commands::AbstractServerCommand {
protected:
    std::string command() const override { return server::ServerCommands::CHECK_CONNECTION; }
    nlohmann::json getParams(platform::mvc::Event&) override { return nlohmann::json::object(); }
    void handleResult(const nlohmann::json&) override { eventCallback(); }
};

}  // namespace online::commands
