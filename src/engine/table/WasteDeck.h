// The waste: the cards drawn from the stock, the top one playable.
#pragma once

#include <memory>

#include "engine/table/AbstractDeck.h"

namespace engine::table {

class WasteDeck;
using WasteDeckPtr = std::shared_ptr<WasteDeck>;

class WasteDeck : public AbstractDeck {
public:
    explicit WasteDeck(CardList cards = {}) : AbstractDeck(std::move(cards)) {}
    static WasteDeckPtr create(CardList cards = {}) {
        return std::make_shared<WasteDeck>(std::move(cards));
    }

    DeckKind kind() const override { return DeckKind::Waste; }

    bool canAddFirst(const CardPtr&) const override { return false; }

    DeckPtr clone() const override { return copy(); }
    WasteDeckPtr copy() const;
};

}  // namespace engine::table
