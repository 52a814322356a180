// Sends the dealt card order to the game room as "cardsSequence" and runs
// the deal's continuation once the room has acknowledged it.
#pragma once

#include "online/relay/AbstractPvPGameCommand.h"

namespace online::relay {

class SendCardsSequenceCommand : public AbstractPvPGameCommand {
public:
protected:
    std::string command() const override { return "cardsSequence"; }
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;
};

}  // namespace online::relay
