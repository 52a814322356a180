// Reports the player's win ("winGame" {score, opponentScore}); on "ok" opens
// the mode's result panel, applies the returned player record and tears the
// game down. The tutorial game's end sends nothing and returns to the lobby.
#pragma once

#include "frame/core/commands/AbstractServerCommand.h"

namespace online::results {

class WinGameCommand : public frame::core::commands::AbstractServerCommand {
public:
    void execute(platform::mvc::Event& event) override;

protected:
    std::string command() const override { return "winGame"; }
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;
};

}  // namespace online::results
