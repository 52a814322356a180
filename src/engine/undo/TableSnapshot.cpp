/*
 * Records a table as a set of deck copies and later puts copies of them back. Both directions use
 * sameCards to decide what can be left alone: take reuses an unchanged deck of the previous
 * snapshot, and restoreInto skips a live deck that already matches. take fills every deck slot,
 * with an empty deck where the table has none, and restoreInto relies on that when it dereferences
 * the slots.
 */
#include "engine/undo/TableSnapshot.h"

namespace engine::undo {

namespace {

// The previous copy when it still matches the live deck, else a new copy.
template <typename Deck>
std::shared_ptr<Deck> copyOf(const std::shared_ptr<Deck>& live,
                             const std::shared_ptr<Deck>* earlier,
                             std::shared_ptr<Deck> (*empty)()) {
    if (!live) {
        return empty();
    }
    // earlier points at a slot of the previous snapshot and is null when take was given none, so
    // pointer and slot are both tested before the comparison.
    if (earlier != nullptr && *earlier && TableSnapshot::sameCards(*live, **earlier)) {
        return *earlier;
    }
    return live->copy();
}

table::HiddenCardsDeckPtr emptyStock() {
    return table::HiddenCardsDeck::create();
}
table::WasteDeckPtr emptyWaste() {
    return table::WasteDeck::create();
}
table::TableDeckPtr emptyColumn() {
    return table::TableDeck::create();
}

}  // namespace

bool TableSnapshot::sameCards(const table::AbstractDeck& a, const table::AbstractDeck& b) {
    if (a.kind() != b.kind() || a.numCards() != b.numCards()) {
        return false;
    }
    const auto& left = a.cards.items();
    const auto& right = b.cards.items();
    // The loop runs over left alone and relies on the equal counts checked above to keep right[i]
    // in range.
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (!left[i]->equals(*right[i]) || left[i]->visible.get() != right[i]->visible.get()) {
            return false;
        }
    }
    return true;
}

// After a card is drawn from the stock to the waste, for example, those two decks are copied and
// the other eleven are shared with previous.
TableSnapshotPtr TableSnapshot::take(const table::TableModel& table, std::int32_t score,
                                     bool barrier, const TableSnapshot* previous) {
    auto snapshot = std::make_shared<TableSnapshot>();
    snapshot->enabled = barrier;
    snapshot->score = score;
    snapshot->hiddenCardsDeck = copyOf(table.hiddenCardsDeck.get(),
                                       previous ? &previous->hiddenCardsDeck : nullptr, emptyStock);
    snapshot->waste = copyOf(table.waste.get(), previous ? &previous->waste : nullptr, emptyWaste);
    for (std::size_t i = 0; i < table::TableModel::COLUMN_COUNT; ++i) {
        snapshot->tables[i] =
            copyOf(table.column(i).get(), previous ? &previous->tables[i] : nullptr, emptyColumn);
    }
    for (std::size_t i = 0; i < table::TableModel::FOUNDATION_COUNT; ++i) {
        const auto& live = table.foundation(i).get();
        // Two empty foundations hold the same cards whatever their suits, so sameCards alone would
        // let a hearts pile stand in for a spades one; the suit is compared as well.
        const auto* earlier = previous ? &previous->foundations[i] : nullptr;
        if (!live) {
            snapshot->foundations[i] =
                table::FoundationDeck::create(table::TableModel::FOUNDATION_SUITS[i]);
        } else if (earlier && *earlier && (*earlier)->suit() == live->suit() &&
                   sameCards(*live, **earlier)) {
            snapshot->foundations[i] = *earlier;
        } else {
            snapshot->foundations[i] = live->copy();
        }
    }
    return snapshot;
}

namespace {

template <typename Deck>
void restoreDeck(platform::bind::Bindable<std::shared_ptr<Deck>>& field,
                 const std::shared_ptr<Deck>& saved) {
    const auto& live = field.get();
    // Skipping an equal deck also spares its view a rebind, since setting the field announces a
    // new deck.
    if (!live || !TableSnapshot::sameCards(*live, *saved)) {
        field.set(saved->copy());
    }
}

}  // namespace

void TableSnapshot::restoreInto(table::TableModel& table) const {
    restoreDeck(table.hiddenCardsDeck, hiddenCardsDeck);
    restoreDeck(table.waste, waste);
    for (std::size_t i = 0; i < table::TableModel::COLUMN_COUNT; ++i) {
        restoreDeck(table.column(i), tables[i]);
    }
    for (std::size_t i = 0; i < table::TableModel::FOUNDATION_COUNT; ++i) {
        const auto& live = table.foundation(i).get();
        // An empty live foundation of the wrong suit is replaced too, although no card differs.
        if (!live || live->suit() != foundations[i]->suit() || !sameCards(*live, *foundations[i])) {
            table.foundation(i).set(foundations[i]->copy());
        }
    }
}

}  // namespace engine::undo
