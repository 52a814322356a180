/*
 * Decides what a tableau column accepts and picks one of its face-down cards. canAddLast is a
 * question the caller asks beforehand: addLast itself refuses nothing but a null card.
 */
#include "engine/table/TableDeck.h"

namespace engine::table {

bool TableDeck::addLast(const CardPtr& card) {
    if (!card) {
        return false;
    }
    appendUnchecked(card);
    return true;
}

bool TableDeck::canAddLast(const CardPtr& card) const {
    if (!card) {
        return false;
    }
    // An empty column has no top card, so here only a king passes.
    const CardPtr top = getLastCard();
    if (!top) {
        return card->value.get() == CardVO::KING;
    }
    if (!top->visible.get()) {
        return false;
    }
    if (top->color() == card->color()) {
        return false;
    }
    // The ace is numbered 14, so the difference alone would let a king onto it.
    return top->value.get() - card->value.get() == 1 && top->value.get() != CardVO::ACE;
}

TableDeckPtr TableDeck::copy() const {
    return create(cloneCards());
}

CardPtr TableDeck::getRandomClosedCard(const PickIndex& pick) const {
    CardList closed;
    for (const auto& card : cards) {
        if (!card->visible.get()) {
            closed.push_back(card);
        }
    }
    if (closed.empty() || !pick) {
        return nullptr;
    }
    // pick gets a count of at least one; an index outside the list yields null.
    const std::size_t index = pick(closed.size());
    return index < closed.size() ? closed[index] : nullptr;
}

}  // namespace engine::table
