/*
 * Rebuilds every card view and then hides those from index 4 up, so cardViews_ still matches the
 * deck card by card.
 */
#include "screens/game/decks/HiddenCardsDeckView.h"

namespace screens::game::decks {

HiddenCardsDeckView::HiddenCardsDeckView(DeckContextPtr context, std::string saloonId,
                                         float hOffset, float vOffset, CardSize)
    : DeckView(std::move(context), std::move(saloonId), hOffset, vOffset, CardSize::Big) {}

void HiddenCardsDeckView::updateCards() {
    DeckView::updateCards();
    applyVisibility();
}

// Unlike the base version, it neither adds the cards again nor places them.
void HiddenCardsDeckView::displayCards() {
    applyVisibility();
}

void HiddenCardsDeckView::applyVisibility() {
    for (std::size_t i = 0; i < cardViews_.size(); ++i) {
        cardViews_[i]->setVisible(i < SHOWN_CARDS);
    }
}

}  // namespace screens::game::decks
