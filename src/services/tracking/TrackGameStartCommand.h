// The "start" record of a new game: the deal seed and the player's saloon and progress.
#pragma once

#include "services/tracking/TrackingCommand.h"

namespace services::tracking {

class TrackGameStartCommand final : public TrackingCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace services::tracking
