// The lobby's tournament choice (data: n = 4 or 8 players a side): registers
// the tournament ("startGame" {gameType "tournament", quantity n}), loads
// 2n - 1 entrants, gives each a medal, seats the player and hands the new
// bracket to its evaluation.
#pragma once

#include <cstdint>
#include <string>

#include "frame/core/commands/AbstractServerCommand.h"

namespace online::tournament {

class StartTournamentCommand : public frame::core::commands::AbstractServerCommand {
public:
    // Loadings that may come back short before the tournament is given up.
    static constexpr int MAX_LOAD_ATTEMPTS = 20;

    void execute(platform::mvc::Event& event) override;

protected:
    std::string command() const override;
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;

private:
    void loadOpponents();
    void onOpponentsLoaded();
    void draw();

    std::int32_t perSide_ = 0;
    int attempts_ = 0;
};

}  // namespace online::tournament
