/*
 * Handles a tap in two stages. The first finds a destination and leaves a request in the table's
 * automaticTransition slot without touching a card. The second runs from that request's callback
 * and checks the cards again, because the table may have changed in between. Only then does it
 * move them, report the move and end the action.
 */
#include "engine/commands/DblClickCardCommand.h"

#include <memory>

#include "engine/commands/EventData.h"
#include "engine/rules/TableRules.h"
#include "engine/rules/TapMoveRules.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/Sounds.h"
#include "platform/debug/Log.h"

namespace engine::commands {

void DblClickCardCommand::execute(platform::mvc::Event& event) {
    const table::DeckPtr tapped = EventData::deck(event.data);
    const table::TableModelPtr table = gameModel ? gameModel->playerTableModel.get() : nullptr;
    std::optional<rules::TapMove> move;
    // A deck that is not on the player's table has a negative index and is treated as a tap
    // without a destination.
    if (table && tapped && table->getDeckIndex(tapped) >= 0) {
        move = rules::TapMoveRules::findDestination(*table, tapped);
    }
    // Past this point cards holds at least one card, which apply() relies on when it calls
    // front().
    if (!move || move->cards.empty()) {
        if (event.callback) {
            event.callback();
        }
        return;
    }
    playSound(frame::sound::Sounds::CARD_CLICK);
    // The callback keeps the command alive until the request is done.
    auto self = std::static_pointer_cast<DblClickCardCommand>(shared_from_this());
    auto request = table::TransitionRequest::create(tapped, move->target, move->cards);
    const bool toFoundation = move->toFoundation;
    // The callback belongs to its request, so the request is alive whenever
    // it runs; a pointer avoids a request that owns itself.
    table::TransitionRequest* own = request.get();
    request->callback = [self, own, toFoundation] { self->apply(*own, toFoundation); };
    table->automaticTransition = request;
}

void DblClickCardCommand::apply(const table::TransitionRequest& request, bool toFoundation) {
    const table::DeckPtr& source = request.deck1;
    const table::DeckPtr& target = request.deck2;
    table::CardList moved;
    // A foundation or a tap on the waste involves exactly one card; only column to column can
    // carry a run.
    if (toFoundation || source->kind() == table::DeckKind::Waste) {
        const table::CardPtr card = source->getLastCard();
        if (!card || card != request.cards.front() || !target->canAddLast(card)) {
            platform::debug::Log::warn("engine", "tap move no longer fits the table; dropped");
            return;
        }
        if (toFoundation) {
            playSound(frame::sound::Sounds::CARD_TO_FOUNDATION);
        }
        source->removeLastCard();
        target->addLast(card);
        moved = {card};
        // Points depend on the deck the card landed on, while the sound above follows the flag set
        // at the tap.
        if (rules::TableRules::isFoundation(*target)) {
            dispatch(frame::core::events::WorldEvent(
                frame::core::events::WorldEvent::UPDATE_POINTS,
                frame::core::events::UpdatePointsData{card, true, {}, {}}));
        }
    } else {
        // The run must still be the top of the source, in order.
        const auto& cards = source->cards.items();
        const std::size_t count = request.cards.size();
        // With 7 cards in the column and a run of 3, items 4 to 6 must equal the request's cards.
        // The size test comes first because end() - count would otherwise point before the
        // beginning.
        if (cards.size() < count || !std::equal(request.cards.begin(), request.cards.end(),
                                                cards.end() - static_cast<std::ptrdiff_t>(count))) {
            platform::debug::Log::warn("engine", "tap run no longer on its column; dropped");
            return;
        }
        moved = request.cards;
        source->removeLastCards(count);
        // Added in list order, so the run keeps its order on the target.
        for (const auto& card : moved) {
            target->addLast(card);
        }
    }
    // Sent once both decks are final and before the action end, whose PRESERVE_UNDO may start
    // auto-play.
    dispatch(frame::core::events::WorldEvent(
        frame::core::events::WorldEvent::SEND_MOVE,
        frame::core::events::SendMoveData{source, target, moved, false}));
    dispatchActionEnd();
}

}  // namespace engine::commands
