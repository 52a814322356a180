/*
 * Gives one table's separate deck fields a common numbering and lets callers find, replace and
 * copy decks through it. The accessors for columns and foundations turn a position into a field,
 * and cloning, listing and storing all go through them. decks() reads the fields afresh on each
 * call, so a lookup by pointer or index sees the decks in place at that moment.
 */
#include "engine/table/TableModel.h"

#include <algorithm>
#include <cassert>

namespace engine::table {

TableModel::TableModel()
    : hiddenCardsDeck(HiddenCardsDeck::create()),
      waste(WasteDeck::create()),
      table1(TableDeck::create()),
      table2(TableDeck::create()),
      table3(TableDeck::create()),
      table4(TableDeck::create()),
      table5(TableDeck::create()),
      table6(TableDeck::create()),
      table7(TableDeck::create()),
      foundation1(FoundationDeck::create(FOUNDATION_SUITS[0])),
      foundation2(FoundationDeck::create(FOUNDATION_SUITS[1])),
      foundation3(FoundationDeck::create(FOUNDATION_SUITS[2])),
      foundation4(FoundationDeck::create(FOUNDATION_SUITS[3])) {}

platform::bind::Bindable<TableDeckPtr>& TableModel::column(std::size_t i) {
    // The assertion stops a bad position in debug builds; with NDEBUG defined the clamp still
    // keeps the array access in range, so position 9 would yield table7.
    assert(i < COLUMN_COUNT);
    platform::bind::Bindable<TableDeckPtr>* columns[] = {&table1, &table2, &table3, &table4,
                                                         &table5, &table6, &table7};
    return *columns[std::min(i, COLUMN_COUNT - 1)];
}

const platform::bind::Bindable<TableDeckPtr>& TableModel::column(std::size_t i) const {
    // The cast only reuses the lookup above; the field is handed back as const and nothing is
    // written.
    return const_cast<TableModel*>(this)->column(i);
}

platform::bind::Bindable<FoundationDeckPtr>& TableModel::foundation(std::size_t i) {
    assert(i < FOUNDATION_COUNT);
    platform::bind::Bindable<FoundationDeckPtr>* all[] = {&foundation1, &foundation2, &foundation3,
                                                          &foundation4};
    return *all[std::min(i, FOUNDATION_COUNT - 1)];
}

const platform::bind::Bindable<FoundationDeckPtr>& TableModel::foundation(std::size_t i) const {
    return const_cast<TableModel*>(this)->foundation(i);
}

namespace {
// Uses copy() rather than clone(), because copy() returns the concrete deck pointer that the field
// holds. A null deck stays null.
template <typename Ptr>
Ptr copyOf(const Ptr& deck) {
    return deck ? deck->copy() : nullptr;
}
}  // namespace

TableModelPtr TableModel::clone() const {
    auto copy = create();
    copy->hiddenCardsDeck = copyOf(hiddenCardsDeck.get());
    copy->waste = copyOf(waste.get());
    for (std::size_t i = 0; i < COLUMN_COUNT; ++i) {
        copy->column(i) = copyOf(column(i).get());
    }
    for (std::size_t i = 0; i < FOUNDATION_COUNT; ++i) {
        copy->foundation(i) = copyOf(foundation(i).get());
    }
    return copy;
}

std::array<DeckPtr, TableModel::DECK_COUNT> TableModel::decks() const {
    std::array<DeckPtr, DECK_COUNT> all{};
    all[STOCK_INDEX] = hiddenCardsDeck.get();
    all[WASTE_INDEX] = waste.get();
    for (std::size_t i = 0; i < COLUMN_COUNT; ++i) {
        all[FIRST_COLUMN_INDEX + i] = column(i).get();
    }
    for (std::size_t i = 0; i < FOUNDATION_COUNT; ++i) {
        all[FIRST_FOUNDATION_INDEX + i] = foundation(i).get();
    }
    return all;
}

// Compares addresses, so a deck that has been replaced, say by an undo, is no longer found through
// an old pointer.
int TableModel::getDeckIndex(const AbstractDeck* deck) const {
    if (!deck) {
        return -1;
    }
    const auto all = decks();
    for (int i = 0; i < DECK_COUNT; ++i) {
        if (all[static_cast<std::size_t>(i)].get() == deck) {
            return i;
        }
    }
    return -1;
}

DeckPtr TableModel::getDeckByIndex(int index) const {
    if (index < 0 || index >= DECK_COUNT) {
        return nullptr;
    }
    return decks()[static_cast<std::size_t>(index)];
}

// The dynamic cast guards the typed field in each branch. The deck itself is stored, not a copy,
// so the caller's pointer and the table share it afterwards.
bool TableModel::setDeckByIndex(int index, const DeckPtr& deck) {
    if (index < 0 || index >= DECK_COUNT || !deck) {
        return false;
    }
    if (index == STOCK_INDEX) {
        auto typed = std::dynamic_pointer_cast<HiddenCardsDeck>(deck);
        if (!typed) {
            return false;
        }
        hiddenCardsDeck = typed;
    } else if (index == WASTE_INDEX) {
        auto typed = std::dynamic_pointer_cast<WasteDeck>(deck);
        if (!typed) {
            return false;
        }
        waste = typed;
    } else if (index < FIRST_FOUNDATION_INDEX) {
        // Indices 2 to 8 are columns: index 5 gives position 3, which is table4.
        auto typed = std::dynamic_pointer_cast<TableDeck>(deck);
        if (!typed) {
            return false;
        }
        column(static_cast<std::size_t>(index - FIRST_COLUMN_INDEX)) = typed;
    } else {
        // Indices 9 to 12 are foundations: index 11 gives position 2, which is foundation3.
        auto typed = std::dynamic_pointer_cast<FoundationDeck>(deck);
        if (!typed) {
            return false;
        }
        foundation(static_cast<std::size_t>(index - FIRST_FOUNDATION_INDEX)) = typed;
    }
    return true;
}

bool TableModel::foundationContainsCard(const CardVO& card) const {
    for (std::size_t i = 0; i < FOUNDATION_COUNT; ++i) {
        const auto& deck = foundation(i).get();
        if (deck && deck->containsCard(card)) {
            return true;
        }
    }
    return false;
}

}  // namespace engine::table
