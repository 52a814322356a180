// The "end" record of a game's result: victory, and whether the player left.
#pragma once

#include "services/tracking/TrackingCommand.h"

namespace services::tracking {

class TrackGameEndCommand final : public TrackingCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace services::tracking
