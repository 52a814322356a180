// Asks the game server for its clock: the lobby request "getCurrentTime" with
// the traffic log's session id. On "ok" the reply's data (seconds) goes to
// WorldEvent.LAUNCH_TIMER; a failure shows the default alert and leaves a
// running clock alone.
#pragma once

#include <string>

#include "frame/core/commands/AbstractServerCommand.h"

namespace online::commands {

class GetCurrentTimeCommand : public frame::core::commands::AbstractServerCommand {
protected:
    std::string command() const override;
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;
};

}  // namespace online::commands
