// The stock of the player's table takes no tap while the game controls are
// off (the player has ended the game and waits for the result), as the decks
// do, so no card moves and no points come after the end.
#include <gtest/gtest.h>

#include "frame/core/events/WorldEvent.h"
#include "screens_game_table/TableFixture.h"

namespace {

using frame::core::events::WorldEvent;

class StockFaultTest : public tabletest::TableFixture {};

TEST_F(StockFaultTest, TheStockTakesNoTapWhileTheGameControlsAreOff) {
    emptyTables();
    enginetest::setStock(model(), "2H 3H 4H 5H 6H");
    makeTable();
    engine.model.gameControlsEnabled = false;
    tap(*table->view()->stockButton());
    advance(1.0);
    EXPECT_EQ(model().hiddenCardsDeck.get()->numCards(), 5u) << "the stock drew after the end";
    EXPECT_TRUE(engine.recorded(WorldEvent::TURN_CARDS).empty());
    EXPECT_TRUE(engine.recorded(WorldEvent::SEND_MOVE).empty());

    engine.model.gameControlsEnabled = true;
    advance(1.1);
    tap(*table->view()->stockButton());
    advance(1.0);
    EXPECT_EQ(model().hiddenCardsDeck.get()->numCards(), 3u)
        << "the stock stays off after the controls";
}

}  // namespace
