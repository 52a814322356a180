// The lobby request "ping", sent only once the first saloon join has set
// GameModel.initializationComplete; its "ok" reply runs the event's callback
// and sets the server clock to the reply's seconds. Nothing raises it.
#pragma once

#include <string>

#include "frame/core/commands/AbstractServerCommand.h"

namespace online::commands {

class PingCommand : public frame::core::commands::AbstractServerCommand {
public:
    void execute(platform::mvc::Event& event) override;

protected:
    std::string command() const override;
    void handleResult(const nlohmann::json& reply) override;
};

}  // namespace online::commands
