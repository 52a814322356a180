// Withdraws the rematch offer ("cancelRematch" with the rematch record
// without victory); the answer is not read.
#pragma once

#include "online/commands/AbstractServerCommand.h"

namespace online::match {

class CancelRematchCommand : public online::commands::AbstractServerCommand {
protected:
    std::string command() const override { return "cancelRematch"; }
};

}  // namespace online::match
