// Reports a move of the player's table: tracks it and, in a game against a
// human, relays a move onto a foundation to the room as the object message
// "move" with a batch of one MoveRecord. Nothing is awaited.
#pragma once

#include "online/relay/AbstractPvPGameCommand.h"

namespace online::relay {

class SendMoveCommand : public AbstractPvPGameCommand {
public:
    void execute(platform::mvc::Event& event) override;

protected:
    std::string command() const override { return "move"; }

private:
    nlohmann::json buildRecord(const engine::table::DeckPtr& source,
                               const engine::table::DeckPtr& target,
                               const engine::table::CardList& cards, bool joker) const;
};

}  // namespace online::relay
