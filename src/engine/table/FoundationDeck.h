// A foundation of one suit, fixed at construction: ace, two, three and so on
// up to the king. It never gives a card back through the deck operations;
// only an undo, which replaces whole decks, takes cards off it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/table/AbstractDeck.h"

namespace engine::table {

class FoundationDeck;
using FoundationDeckPtr = std::shared_ptr<FoundationDeck>;

class FoundationDeck : public AbstractDeck {
public:
    explicit FoundationDeck(std::int32_t suit = CardVO::HEARTS, CardList cards = {})
        : AbstractDeck(std::move(cards)), suit_(suit) {}
    static FoundationDeckPtr create(std::int32_t suit = CardVO::HEARTS, CardList cards = {}) {
        return std::make_shared<FoundationDeck>(suit, std::move(cards));
    }

    DeckKind kind() const override { return DeckKind::Foundation; }
    std::int32_t suit() const { return suit_; }

    bool canRemoveLastCard() const override { return false; }
    bool canRemoveFirstCard() const override { return false; }
    bool canAddFirst(const CardPtr&) const override { return false; }
    bool canAddLast(const CardPtr& card) const override;

    DeckPtr clone() const override { return copy(); }
    FoundationDeckPtr copy() const;

private:
    std::int32_t suit_;
};

}  // namespace engine::table
