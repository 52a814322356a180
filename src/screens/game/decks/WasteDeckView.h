// The waste of the player's table: every card at the origin but the top two,
// fanned out; only the top card takes touches. A tap asks the engine where
// the top card may go; hideLastCards gathers the fan before a stock draw.
#pragma once

#include <map>
#include <string>

#include "screens/game/decks/TouchableDeckView.h"

namespace screens::game::decks {

class WasteDeckView : public TouchableDeckView {
public:
    // The cards shown fanned, and the cards one stock tap draws.
    static constexpr unsigned CARDS_CNT = 2;
    static constexpr double FAN_SECONDS = 0.3;
    static constexpr float FAN_STEP_X = -10;
    static constexpr float FAN_STEP_Y = 26;

    WasteDeckView(DeckContextPtr context, std::string saloonId, float hOffset = 0,
                  float vOffset = 0);

    void updateCards() override;
    void displayCards() override;
    void showLastCards();
    // Gathers the fan back to the origin and gives the milliseconds to wait
    // before the waste changes: 100, or 200 when two cards were fanned.
    int hideLastCards();

protected:
    void initCard(const std::shared_ptr<cards::GpuCardView>&) override {}
    void onCardClick(cards::GpuCardView& cardView) override;
    engine::table::CardList handleMouseDown(cards::GpuCardView& cardView) override;

private:
    std::map<std::string, platform::gpu::Point> fanPositions_;
};

}  // namespace screens::game::decks
