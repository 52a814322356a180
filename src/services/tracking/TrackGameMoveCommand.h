// The "move" record of a move the player's table sends; a bot game's move has no details.
#pragma once

#include "services/tracking/TrackingCommand.h"

namespace services::tracking {

class TrackGameMoveCommand final : public TrackingCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace services::tracking
