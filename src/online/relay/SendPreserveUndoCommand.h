// Sends "preserveUndo" {score} to the game room; nothing raises its event.
#pragma once

#include "online/relay/AbstractPvPGameCommand.h"

namespace online::relay {

class SendPreserveUndoCommand : public AbstractPvPGameCommand {
public:
protected:
    std::string command() const override { return "preserveUndo"; }
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;
};

}  // namespace online::relay
