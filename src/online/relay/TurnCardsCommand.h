// Turned cards are only tracked; nothing is sent to the room.
#pragma once

#include "online/relay/AbstractPvPGameCommand.h"

namespace online::relay {

class TurnCardsCommand : public AbstractPvPGameCommand {
public:
    void execute(platform::mvc::Event& event) override;

protected:
    std::string command() const override { return "turnCards"; }
};

}  // namespace online::relay
