// Auto-play after an action (GameEvent::AUTO_PLAY): turns every face-down
// column top face up, one flip animation each, and, while auto-play is on,
// sends every playable top card to its foundation, waste first, one card per
// animation. Calls the data's callback once at the end with whether anything
// changed.
#pragma once

#include <functional>

#include "engine/commands/EngineCommand.h"
#include "engine/table/TransitionRequest.h"

namespace engine::commands {

class AutoPlayCommand : public EngineCommand {
public:
    void execute(platform::mvc::Event& event) override;

private:
    void turnStep();
    void foundationStep();
    void apply(const table::TransitionRequest& request);
    void finish();

    // The table this run started on, or null once it is no longer the
    // player's. Weak: the table's transition slot holds the request whose
    // callback holds this command.
    table::TableModelPtr table() const;

    std::function<void(bool)> done_;
    bool changed_ = false;
    std::weak_ptr<table::TableModel> table_;
};

}  // namespace engine::commands
