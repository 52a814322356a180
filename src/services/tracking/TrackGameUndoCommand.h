// The "undo" record of an undo.
#pragma once

#include "services/tracking/TrackingCommand.h"

namespace services::tracking {

class TrackGameUndoCommand final : public TrackingCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace services::tracking
