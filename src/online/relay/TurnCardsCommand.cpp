/*
 * Builds a tracking record from the turn's encoded cards, value and joker and dispatches it as
 * TRACK_GAME_TURN_CARDS; an event without TurnCardsData is ignored.
 */
#include "online/relay/TurnCardsCommand.h"

#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"

namespace online::relay {

void TurnCardsCommand::execute(platform::mvc::Event& event) {
    const auto* turn = event.dataAs<frame::core::events::TurnCardsData>();
    if (turn == nullptr) {
        return;
    }
    nlohmann::json record = {{"cards", encodeCardsSequence(turn->cards)},
                             {"value", turn->value},
                             {"joker", turn->joker}};
    dispatch(frame::core::events::WorldEvent(frame::core::events::WorldEvent::TRACK_GAME_TURN_CARDS,
                                             record));
}

}  // namespace online::relay
