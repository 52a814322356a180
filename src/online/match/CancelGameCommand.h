// Tells the server that the player cancels the match search ("cancelGame");
// on "ok" the game counts as cancelled. The connection's push handler tears
// the game down after its debounce.
#pragma once

#include "frame/core/commands/AbstractServerCommand.h"

namespace online::match {

class CancelGameCommand : public frame::core::commands::AbstractServerCommand {
protected:
    std::string command() const override { return "cancelGame"; }
    nlohmann::json getParams(platform::mvc::Event&) override { return nlohmann::json::object(); }
    void handleResult(const nlohmann::json& reply) override;
};

}  // namespace online::match
