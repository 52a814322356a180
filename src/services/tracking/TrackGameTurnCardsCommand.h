// The "turn" record of cards turned on the player's table.
#pragma once

#include "services/tracking/TrackingCommand.h"

namespace services::tracking {

class TrackGameTurnCardsCommand final : public TrackingCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace services::tracking
