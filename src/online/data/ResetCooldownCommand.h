// Skips a cooldown for tickets ("resetCooldown" with the event's data
// {gameType "pvp" or "tournament", quantity}). The server charges the tickets;
// its answer is the player's record, applied before the event's callback runs.
// A refusal shows the error alert and, when the event carries a
// ResetCooldownRequest, runs its onRefused so the asking screen can go on.
#pragma once

#include <string>

#include "frame/core/commands/AbstractServerCommand.h"
#include "online/data/DataPorts.h"

namespace online::data {

class ResetCooldownCommand : public frame::core::commands::AbstractServerCommand {
public:
    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

protected:
    std::string command() const override;
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;
    void handleError(const nlohmann::json& reply) override;

private:
    platform::mvc::Callback onRefused_;
    DataPorts ports_;
};

}  // namespace online::data
