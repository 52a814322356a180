// Tells the human opponent in the current room that the player pressed End
// Game ("notifyEndGame"). Without a room (bot, bonus, tutorial and tournament
// games) nothing is sent.
#pragma once

#include <string>

#include "online/relay/AbstractPvPGameCommand.h"

namespace online::countdown {

class NotifyEndGameCommand : public relay::AbstractPvPGameCommand {
protected:
    std::string command() const override;
};

}  // namespace online::countdown
