// One undo step: deep copies of the player's thirteen decks and score. A
// snapshot is never changed after it is made; restoring copies its decks
// again, so a restored table shares no card with any snapshot.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/table/TableModel.h"

namespace engine::undo {

class TableSnapshot;
using TableSnapshotPtr = std::shared_ptr<TableSnapshot>;

class TableSnapshot {
public:
    // Copies every deck of the table. A deck whose cards (value, suit and
    // face) equal the previous snapshot's deck shares that copy instead:
    // snapshots never change, so sharing is safe and an action that touched
    // two decks copies two.
    static TableSnapshotPtr take(const table::TableModel& table, std::int32_t score, bool barrier,
                                 const TableSnapshot* previous = nullptr);
    // Same cards, in order, with the same faces.
    static bool sameCards(const table::AbstractDeck& a, const table::AbstractDeck& b);
    // Replaces each deck of the table whose cards differ from this
    // snapshot's by a new copy of the snapshot's deck; a deck that already
    // holds the same cards stays, so an undo copies only what it changes.
    void restoreInto(table::TableModel& table) const;

    // True for the barrier taken right after a magic joker.
    bool enabled = false;
    std::int32_t score = 0;
    table::HiddenCardsDeckPtr hiddenCardsDeck;
    table::WasteDeckPtr waste;
    std::array<table::TableDeckPtr, table::TableModel::COLUMN_COUNT> tables;
    std::array<table::FoundationDeckPtr, table::TableModel::FOUNDATION_COUNT> foundations;
};

}  // namespace engine::undo
