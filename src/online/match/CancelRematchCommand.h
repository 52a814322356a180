// Withdraws the rematch offer ("cancelRematch" with the rematch record
// without victory); the answer is not read.
#pragma once

#include "frame/core/commands/AbstractServerCommand.h"

namespace online::match {

class CancelRematchCommand : public frame::core::commands::AbstractServerCommand {
protected:
    std::string command() const override { return "cancelRematch"; }
};

}  // namespace online::match
