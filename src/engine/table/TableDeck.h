// A tableau column: face-down cards under a face-up run. Takes a king on an
// empty column, else a card one lower of the other colour; never anything on
// an ace.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/table/AbstractDeck.h"

namespace engine::table {

class TableDeck;
using TableDeckPtr = std::shared_ptr<TableDeck>;

class TableDeck : public AbstractDeck {
public:
    explicit TableDeck(CardList cards = {}) : AbstractDeck(std::move(cards)) {}
    static TableDeckPtr create(CardList cards = {}) {
        return std::make_shared<TableDeck>(std::move(cards));
    }

    DeckKind kind() const override { return DeckKind::Table; }

    // A run of several cards is moved by testing only its bottom card and
    // then appending card by card, so a column appends without the rule.
    bool addLast(const CardPtr& card) override;
    bool canRemoveFirstCard() const override { return false; }
    bool canAddFirst(const CardPtr&) const override { return false; }
    bool canAddLast(const CardPtr& card) const override;

    DeckPtr clone() const override { return copy(); }
    TableDeckPtr copy() const;

    // Picks an index below count; the runtime's general random source, never
    // the seeded deal generator.
    using PickIndex = std::function<std::size_t(std::size_t count)>;
    // A face-down card chosen uniformly by pick, or null when there is none.
    CardPtr getRandomClosedCard(const PickIndex& pick) const;
};

}  // namespace engine::table
