// The "preserveUndo" record of an undo step kept.
#pragma once

#include "services/tracking/TrackingCommand.h"

namespace services::tracking {

class TrackGamePreserveUndoCommand final : public TrackingCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace services::tracking
