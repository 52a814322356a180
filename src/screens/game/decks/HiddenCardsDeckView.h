// The stock of the player's table: face-down cards stepping 2 units to the
// left, only the four lowest drawn. It takes no touches: the table's
// invisible stock button does.
#pragma once

#include "screens/game/decks/DeckView.h"

namespace screens::game::decks {

class HiddenCardsDeckView : public DeckView {
public:
    static constexpr std::size_t SHOWN_CARDS = 4;

    HiddenCardsDeckView(DeckContextPtr context, std::string saloonId, float hOffset = 0,
                        float vOffset = 0, CardSize size = CardSize::Big);

    void updateCards() override;
    void displayCards() override;

private:
    void applyVisibility();
};

}  // namespace screens::game::decks
