// The stock: face-down cards, the top one drawn next. It never takes a card
// through addLast; cards enter it only when a stock is built (at the deal
// and when the waste is turned over).
#pragma once

#include <memory>

#include "engine/table/AbstractDeck.h"

namespace engine::table {

class HiddenCardsDeck;
using HiddenCardsDeckPtr = std::shared_ptr<HiddenCardsDeck>;

class HiddenCardsDeck : public AbstractDeck {
public:
    explicit HiddenCardsDeck(CardList cards = {}) : AbstractDeck(std::move(cards)) {}
    static HiddenCardsDeckPtr create(CardList cards = {}) {
        return std::make_shared<HiddenCardsDeck>(std::move(cards));
    }

    DeckKind kind() const override { return DeckKind::HiddenCards; }

    bool canRemoveFirstCard() const override { return false; }
    bool canAddFirst(const CardPtr&) const override { return false; }
    bool canAddLast(const CardPtr&) const override { return false; }

    DeckPtr clone() const override { return copy(); }
    HiddenCardsDeckPtr copy() const;
};

}  // namespace engine::table
