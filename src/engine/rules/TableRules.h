// Small lookups over one table that every rule search shares: the first
// foundation or column that accepts a card, in the fixed orders 1 to 4 and
// 1 to 7.
#pragma once

#include <array>
#include <cstddef>

#include "engine/table/TableModel.h"

namespace engine::rules {

using Columns = std::array<table::TableDeckPtr, table::TableModel::COLUMN_COUNT>;
using Foundations = std::array<table::FoundationDeckPtr, table::TableModel::FOUNDATION_COUNT>;

class TableRules {
public:
    static Columns columns(const table::TableModel& table);
    static Foundations foundations(const table::TableModel& table);

    // The first of foundations 1 to 4 whose rule accepts the card, or null.
    static table::FoundationDeckPtr acceptingFoundation(const table::TableModel& table,
                                                        const table::CardPtr& card);
    // The first of columns 1 to 7, other than skip, whose rule accepts the
    // card, or null.
    static table::TableDeckPtr acceptingColumn(const table::TableModel& table,
                                               const table::CardPtr& card,
                                               const table::AbstractDeck* skip = nullptr);
    static bool isFoundation(const table::AbstractDeck& deck) {
        return deck.kind() == table::DeckKind::Foundation;
    }
    static bool allFoundationsComplete(const table::TableModel& table);
    // The face-up cards of a deck from that very card up to the top; empty
    // when the card is not among them.
    static table::CardList openRunFrom(const table::AbstractDeck& deck, const table::CardPtr& card);
    static constexpr std::size_t FULL_FOUNDATION = 13;
};

}  // namespace engine::rules
