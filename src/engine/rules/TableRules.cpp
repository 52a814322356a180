/*
 * Read-only lookups over one table: which deck takes a card, whether the foundations are full, and
 * which cards travel together. The two accepting searches leave the rule to each deck's canAddLast
 * and return the first deck that agrees, so slot order settles ties. Both pass over a null deck
 * slot, while the completeness test fails on one.
 */
#include "engine/rules/TableRules.h"

namespace engine::rules {

Columns TableRules::columns(const table::TableModel& table) {
    return {table.table1.get(), table.table2.get(), table.table3.get(), table.table4.get(),
            table.table5.get(), table.table6.get(), table.table7.get()};
}

Foundations TableRules::foundations(const table::TableModel& table) {
    return {table.foundation1.get(), table.foundation2.get(), table.foundation3.get(),
            table.foundation4.get()};
}

table::FoundationDeckPtr TableRules::acceptingFoundation(const table::TableModel& table,
                                                         const table::CardPtr& card) {
    if (!card) {
        return nullptr;
    }
    for (std::size_t i = 0; i < table::TableModel::FOUNDATION_COUNT; ++i) {
        const auto& foundation = table.foundation(i).get();
        if (foundation && foundation->canAddLast(card)) {
            return foundation;
        }
    }
    return nullptr;
}

table::TableDeckPtr TableRules::acceptingColumn(const table::TableModel& table,
                                                const table::CardPtr& card,
                                                const table::AbstractDeck* skip) {
    if (!card) {
        return nullptr;
    }
    for (std::size_t i = 0; i < table::TableModel::COLUMN_COUNT; ++i) {
        const auto& column = table.column(i).get();
        // The skip test compares addresses, and null leaves no column out. Passing the source deck
        // keeps a run from being sent back to its own column.
        if (column && column.get() != skip && column->canAddLast(card)) {
            return column;
        }
    }
    return nullptr;
}

bool TableRules::allFoundationsComplete(const table::TableModel& table) {
    for (std::size_t i = 0; i < table::TableModel::FOUNDATION_COUNT; ++i) {
        const auto& foundation = table.foundation(i).get();
        // Only the number of cards is tested, not which they are.
        if (!foundation || foundation->numCards() != FULL_FOUNDATION) {
            return false;
        }
    }
    return true;
}

table::CardList TableRules::openRunFrom(const table::AbstractDeck& deck,
                                        const table::CardPtr& card) {
    const int at = deck.indexOfCard(card);
    if (at < 0) {
        return {};
    }
    table::CardList run;
    const auto& cards = deck.cards.items();
    for (std::size_t i = static_cast<std::size_t>(at); i < cards.size(); ++i) {
        // One face-down card above the start voids the whole run, not just the rest. With two
        // closed cards, then an open 9 and 8, starting at the 9 gives at = 2 and the run {9, 8}.
        if (!cards[i]->visible.get()) {
            return {};
        }
        run.push_back(cards[i]);
    }
    return run;
}

}  // namespace engine::rules
