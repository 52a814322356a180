#include "online/relay/TurnCardsCommand.h"

#include "engine/events/GamePayloads.h"
#include "online/events/WorldEvent.h"

namespace online::relay {

void TurnCardsCommand::execute(platform::mvc::Event& event) {
    const auto* turn = event.dataAs<engine::events::TurnCardsData>();
    if (turn == nullptr) {
        return;
    }
    nlohmann::json record = {{"cards", encodeCardsSequence(turn->cards)},
                             {"value", turn->value},
                             {"joker", turn->joker}};
    dispatch(online::events::WorldEvent(online::events::WorldEvent::TRACK_GAME_TURN_CARDS, record));
}

}  // namespace online::relay
