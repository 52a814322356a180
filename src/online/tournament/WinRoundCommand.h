// Reports a won tournament round that was not the final ("round" {score},
// the score with the completion bonus); the answer's player record is applied.
#pragma once

#include <string>

#include "frame/core/commands/AbstractServerCommand.h"

namespace online::tournament {

class WinRoundCommand : public frame::core::commands::AbstractServerCommand {
protected:
    std::string command() const override;
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;
};

}  // namespace online::tournament
