// Starts a head-to-head game: pays the coin stake and asks the server for an
// opponent. "ok" plays a virtual game against a bot wearing a loaded
// player's identity; a MatchRecord starts a game against that human in its
// room. A CANCEL_GAME during the search ends the wait; a refused start
// raises START_PVP_FAILED for the screen that asked.
#pragma once

#include "frame/core/commands/AbstractServerCommand.h"
#include "online/match/MatchStarter.h"
#include "platform/bind/Subscription.h"

namespace online::match {

class StartPVPCommand : public frame::core::commands::AbstractServerCommand {
public:
    static constexpr int OPPONENTS_SIZE = 20;

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

protected:
    std::string command() const override { return "startGame"; }
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;
    void handleError(const nlohmann::json& reply) override;

private:
    void startVirtual();
    void reportFailure();
    MatchStarter starter_;
    platform::bind::Subscription cancelWatch_;
};

}  // namespace online::match
