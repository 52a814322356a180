// The tap-to-move (GameEvent::DBL_CLICK_CARD): the tapped column's run or the
// waste's top card goes to the first place that takes it, once its animation
// has ended. Without a destination the event's callback runs and nothing else.
#pragma once

#include "engine/commands/EngineCommand.h"
#include "engine/table/TransitionRequest.h"

namespace engine::commands {

class DblClickCardCommand : public EngineCommand {
public:
    void execute(platform::mvc::Event& event) override;

private:
    // Applies the request it was given, whatever the table's slot holds now.
    void apply(const table::TransitionRequest& request, bool toFoundation);
};

}  // namespace engine::commands
