/*
 * Turns a tap on a deck into at most one move, without changing the table. The tapped deck must
 * hold a face-up card; its top card is then offered to the foundations, and only if none takes it
 * does the deck's kind decide which cards are offered to the columns.
 */
#include "engine/rules/TapMoveRules.h"

#include "engine/rules/TableRules.h"

namespace engine::rules {

table::CardPtr TapMoveRules::movingCard(const table::AbstractDeck& deck) {
    const table::CardPtr& current = deck.currentCard.get();
    // A tapped card that is not (or no longer) face up in this deck cannot
    // start a run; the bottom of the face-up run moves instead.
    if (current && current->visible.get() && deck.indexOfCard(current) >= 0) {
        return current;
    }
    // Scanning from the bottom finds the deepest open card: closed king, open 9, open 8 gives the
    // 9.
    for (const auto& card : deck.cards) {
        if (card->visible.get()) {
            return card;
        }
    }
    return nullptr;
}

std::optional<TapMove> TapMoveRules::findDestination(const table::TableModel& table,
                                                     const table::DeckPtr& tapped) {
    if (!tapped || tapped->empty()) {
        return std::nullopt;
    }
    const table::CardPtr moving = movingCard(*tapped);
    if (!moving) {
        return std::nullopt;
    }
    // A foundation is offered the top card even when the tapped card lies deeper in the run.
    const table::CardPtr top = tapped->getLastCard();
    if (auto foundation = TableRules::acceptingFoundation(table, top)) {
        return TapMove{foundation, {top}, true};
    }
    switch (tapped->kind()) {
        case table::DeckKind::Table:
            if (auto column = TableRules::acceptingColumn(table, moving, tapped.get())) {
                return TapMove{column, TableRules::openRunFrom(*tapped, moving), false};
            }
            break;
        case table::DeckKind::Waste:
            // The waste gives up its top card alone, whatever its currentCard is.
            if (auto column = TableRules::acceptingColumn(table, top)) {
                return TapMove{column, {top}, false};
            }
            break;
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace engine::rules
