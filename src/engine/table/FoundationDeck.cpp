/*
 * Decides which single card a foundation takes next, and copies the deck with its suit.
 */
#include "engine/table/FoundationDeck.h"

namespace engine::table {

bool FoundationDeck::canAddLast(const CardPtr& card) const {
    if (!card || card->suit.get() != suit_) {
        return false;
    }
    const CardPtr top = getLastCard();
    if (!top) {
        return card->value.get() == CardVO::ACE;
    }
    if (top->suit.get() != suit_) {
        return false;
    }
    // The ace is numbered 14, so adding one would ask for 15; the two is therefore named outright.
    // Above it plain counting works, as 7 takes 8.
    if (numCards() == 1) {
        return card->value.get() == CardVO::TWO;
    }
    return card->value.get() == top->value.get() + 1;
}

FoundationDeckPtr FoundationDeck::copy() const {
    return create(suit_, cloneCards());
}

}  // namespace engine::table
