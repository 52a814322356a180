// Where a tapped column or waste sends its cards: the destination search of
// the tap-to-move.
#pragma once

#include <optional>

#include "engine/table/TableModel.h"

namespace engine::rules {

struct TapMove {
    table::DeckPtr target;
    // The travelling cards, bottom first: the top card alone for a foundation
    // or from the waste, else the face-up run from the moving card.
    table::CardList cards;
    bool toFoundation = false;
};

class TapMoveRules {
public:
    // Foundations 1 to 4 for the deck's top card first, then for a column the
    // other columns for its moving card (currentCard, else the bottom of the
    // face-up run), for the waste the columns for its top card.
    static std::optional<TapMove> findDestination(const table::TableModel& table,
                                                  const table::DeckPtr& tapped);
    // The card whose run a column tap moves.
    static table::CardPtr movingCard(const table::AbstractDeck& deck);
};

}  // namespace engine::rules
