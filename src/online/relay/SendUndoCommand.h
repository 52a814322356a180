// Relays the undo record to the room as the object message "undo".
#pragma once

#include "online/relay/AbstractPvPGameCommand.h"

namespace online::relay {

class SendUndoCommand : public AbstractPvPGameCommand {
public:
    void execute(platform::mvc::Event& event) override;

protected:
    std::string command() const override { return "undo"; }
};

}  // namespace online::relay
