// Reports the player's loss ("loseGame" {score, exit, opponentScore}, or
// "winGame" for the bonus game); on "ok" plays the loss sound, opens the
// mode's panel unless silent, applies the player record and tears the game
// down. Any other answer does nothing at all.
#pragma once

#include "frame/core/commands/AbstractServerCommand.h"

namespace online::results {

class LoseGameCommand : public frame::core::commands::AbstractServerCommand {
public:
    void execute(platform::mvc::Event& event) override;

protected:
    std::string command() const override { return requestName_; }
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;
    void handleError(const nlohmann::json&) override {}

private:
    bool silent_ = false;
    bool exit_ = false;
    // Fixed when sent: the teardown clears the bonus flag the name comes from.
    std::string requestName_ = "loseGame";
};

}  // namespace online::results
