// The magic joker (GameEvent::MAGIC_JOKER_BOOSTER): turns one chosen card face
// up and sends it to the first foundation that takes it, else to the waste,
// as an action that cannot be undone (its snapshot is a barrier).
#pragma once

#include "engine/commands/EngineCommand.h"
#include "engine/table/TransitionRequest.h"

namespace engine::commands {

class MagicJokerBoosterCommand : public EngineCommand {
public:
    void execute(platform::mvc::Event& event) override;

private:
    void complete(const table::TransitionRequest& request);

    // Weak: the table's transition slot holds the request whose callback
    // holds this command.
    std::weak_ptr<table::TableModel> table_;
};

}  // namespace engine::commands
