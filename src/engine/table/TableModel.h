// One player's table of thirteen decks. The match keeps two: the player's,
// which taps and engine commands change, and the opponent's copy, on which the
// bot or the relayed opponent plays. Replacing a deck field announces the new
// deck, so the bound deck view rebinds.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "engine/table/AbstractDeck.h"
#include "engine/table/FoundationDeck.h"
#include "engine/table/HiddenCardsDeck.h"
#include "engine/table/TableDeck.h"
#include "engine/table/TransitionRequest.h"
#include "engine/table/WasteDeck.h"
#include "platform/bind/Bindable.h"

namespace engine::table {

class TableModel;
using TableModelPtr = std::shared_ptr<TableModel>;

class TableModel {
public:
    // Server messages, the move relay and the mirror name decks by these
    // indices, so the order never changes.
    static constexpr int STOCK_INDEX = 0;
    static constexpr int WASTE_INDEX = 1;
    static constexpr int FIRST_COLUMN_INDEX = 2;
    static constexpr int FIRST_FOUNDATION_INDEX = 9;
    static constexpr int DECK_COUNT = 13;
    static constexpr std::size_t COLUMN_COUNT = 7;
    static constexpr std::size_t FOUNDATION_COUNT = 4;
    // Suits of foundation1 to foundation4 on every dealt table.
    static constexpr std::array<std::int32_t, FOUNDATION_COUNT> FOUNDATION_SUITS = {
        CardVO::SPADES, CardVO::DIAMONDS, CardVO::HEARTS, CardVO::CLUBS};

    // Empty decks, the foundations of the suits above.
    TableModel();
    TableModel(const TableModel&) = delete;
    TableModel& operator=(const TableModel&) = delete;
    static TableModelPtr create() { return std::make_shared<TableModel>(); }

    platform::bind::Bindable<HiddenCardsDeckPtr> hiddenCardsDeck;
    platform::bind::Bindable<WasteDeckPtr> waste;
    platform::bind::Bindable<TableDeckPtr> table1, table2, table3, table4, table5, table6, table7;
    platform::bind::Bindable<FoundationDeckPtr> foundation1, foundation2, foundation3, foundation4;

    // The game screen's view of this table's waste; set and read by the screen
    // only, never by the engine. Not owned.
    void* wasteView = nullptr;

    // A new request starts an animation; the slot is not cleared afterwards.
    platform::bind::Bindable<TransitionRequestPtr> automaticTransition;
    platform::bind::Bindable<TransitionRequestPtr> hintTransition;

    // Column 1 to 7 and foundation 1 to 4 by their position from 0 (below 7
    // and 4; a larger position is a bug of the caller).
    platform::bind::Bindable<TableDeckPtr>& column(std::size_t i);
    const platform::bind::Bindable<TableDeckPtr>& column(std::size_t i) const;
    platform::bind::Bindable<FoundationDeckPtr>& foundation(std::size_t i);
    const platform::bind::Bindable<FoundationDeckPtr>& foundation(std::size_t i) const;

    // Deep copy of the thirteen decks (cards cloned, faces kept, suits kept);
    // the view and the transition slots are not copied.
    TableModelPtr clone() const;

    // The index of that very deck object, or -1 when it is not one of this
    // table's decks (an equal deck of another table gives -1).
    int getDeckIndex(const AbstractDeck* deck) const;
    int getDeckIndex(const DeckPtr& deck) const { return getDeckIndex(deck.get()); }
    // The deck at that index, or null outside 0 to 12.
    DeckPtr getDeckByIndex(int index) const;
    // Stores a deck of the fitting kind at that index; false (and no change)
    // for a bad index or a deck of another kind.
    bool setDeckByIndex(int index, const DeckPtr& deck);
    // The thirteen decks in index order.
    std::array<DeckPtr, DECK_COUNT> decks() const;

    // True when one of the four foundations holds a card of that value and suit.
    bool foundationContainsCard(const CardVO& card) const;
    bool foundationContainsCard(const CardPtr& card) const {
        return card && foundationContainsCard(*card);
    }
};

}  // namespace engine::table
