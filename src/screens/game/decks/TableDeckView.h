// A column of the player's table: 19 units below a face-down card, 26 below
// a face-up one; every face-up card takes touches, and the first face-up card
// carries a hit area over the face-down cards above it. A tap turns a
// face-down top card up or asks the engine where the tapped run may go; with
// nowhere to go the column raises DeckEvent::SHOW_HINT on itself.
#pragma once

#include <functional>

#include "screens/game/decks/TouchableDeckView.h"

namespace screens::game::decks {

class TableDeckView : public TouchableDeckView {
public:
    static constexpr float OPEN_V_OFFSET = 26;

    TableDeckView(DeckContextPtr context, std::string saloonId, float hOffset = 0,
                  float vOffset = 0, float openVOffset = OPEN_V_OFFSET);

    void updateCards() override;
    void displayCards() override;
    void toDefault() override;
    // The card view of the column's top card, or none.
    std::shared_ptr<cards::GpuCardView> getLastCard() const;
    // Called at the end of every rebuild and redisplay while set.
    std::function<void()> updateTutorCallback;

protected:
    void positionCard(cards::GpuCardView& cardView, std::size_t index) override;
    void onMouseOver(cards::GpuCardView& cardView) override;
    void onMouseOut(cards::GpuCardView& cardView) override;
    void onCardClick(cards::GpuCardView& cardView) override;
    engine::table::CardList handleMouseDown(cards::GpuCardView& cardView) override;

private:
    void renewHitAreas();

    float openVOffset_;
};

}  // namespace screens::game::decks
