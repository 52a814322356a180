// Starts the bonus game, a solo round: "startGame" {gameType "bonus"}, then
// a deal from a random seed that is sent nowhere and the BonusGame screen.
// The lobby has tested the cooldown before it raised the event.
#pragma once

#include "frame/core/commands/AbstractServerCommand.h"
#include "online/match/MatchStarter.h"

namespace online::match {

class StartBonusGameCommand : public frame::core::commands::AbstractServerCommand {
public:
    void inject(const platform::mvc::Injector& injector) override;

protected:
    std::string command() const override { return "startGame"; }
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;

private:
    MatchStarter starter_;
};

}  // namespace online::match
