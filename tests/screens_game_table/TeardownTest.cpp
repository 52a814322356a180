/*
 * Puts a table into some unfinished activity, such as a move, a stock draw, a drag or a joker,
 * destroys it there and lets time run on. The checks then read what outlives the table: the model,
 * the stage, the manager, the host and the animation clock. A cancelled step must leave the model
 * as it stood at the teardown, give touch back to the stage and call no callback.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "screens/game/transitions/AutomaticTransition.h"

namespace {

using enginetest::describe;
using platform::gpu::Point;
using platform::gpu::TouchPhase;

// A table torn down while something of it still runs: nothing of it may run
// later (run under the sanitizers with the clock past every tween).
class TeardownTest : public tabletest::TableFixture {
protected:
    void SetUp() override {
        tabletest::TableFixture::SetUp();
        emptyTables();
    }
    // The order matters: teardown() runs on a living table, reset() drops the fixture's pointer,
    // and only then does time pass, so that a leftover tween or delayed call would fire after the
    // table has gone.
    void tearDownTable() {
        table->teardown();
        table.reset();
        advance(5);
    }
};

TEST_F(TeardownTest, InTheMiddleOfAMoveAnimation) {
    // setColumn() counts columns from 1 and model().column() from 0, and deck(6) shows the first
    // column: column 1 here is column(0) and deck(6), column 3 is column(2) and deck(8).
    enginetest::setColumn(model(), 1, "4D AS*");
    makeTable();
    tap(*deck(6).cardViews().back());
    advance(0.05);
    tearDownTable();
    EXPECT_EQ(describe(*model().foundation(0).get()), "-") << "the cancelled move is not applied";
    EXPECT_TRUE(stage->touchable()) << "the stage is given back";
    EXPECT_EQ(host->numChildren(), 0u);
}

TEST_F(TeardownTest, InTheMiddleOfAStockDrawAndItsLastStep) {
    enginetest::setStock(model(), "2H 3H 4H");
    makeTable();
    tap(*table->view()->stockButton());
    advance(0.2);
    tearDownTable();
    // The drawn cards may already be face up (the turn shows their faces);
    // none has left the stock.
    EXPECT_EQ(model().hiddenCardsDeck.get()->numCards(), 3u);
    EXPECT_TRUE(model().waste.get()->empty());
    EXPECT_TRUE(stage->touchable());
}

TEST_F(TeardownTest, AfterTheDrawLandedButBeforeItsLastStep) {
    enginetest::setStock(model(), "2H 3H 4H");
    makeTable();
    tap(*table->view()->stockButton());
    advance(0.55);
    // Two cards come off the end of the stock, 4H first. Both asserts pin the narrow moment at
    // 0.55 s when the cards are in the waste but the stage is still locked; if the timings change,
    // the test stops here instead of passing without its case.
    ASSERT_EQ(describe(*model().waste.get()), "4H* 3H*");
    ASSERT_FALSE(stage->touchable());
    tearDownTable();
    EXPECT_TRUE(stage->touchable());
}

TEST_F(TeardownTest, InTheMiddleOfADrag) {
    enginetest::setColumn(model(), 1, "8H*");
    makeTable();
    Point from = centreOf(*deck(6).cardViews().back());
    stage->touch(TouchPhase::Began, from);
    stage->touch(TouchPhase::Moved, {from.x + 60, from.y + 80});
    ASSERT_TRUE(manager->isDragging());
    tearDownTable();
    EXPECT_FALSE(manager->isDragging());
    EXPECT_FALSE(manager->gpuContainer()) << "the drag layer is gone";
    // The finger lifts only after the table has gone; this late touch must find no drag to finish,
    // so the card stays in its column.
    stage->touch(TouchPhase::Ended, {from.x + 60, from.y + 80});
    advance(1);
    EXPECT_EQ(describe(*model().column(0).get()), "8H*");
}

TEST_F(TeardownTest, InTheMiddleOfADropAndOfAReturn) {
    enginetest::setColumn(model(), 1, "8H*");
    enginetest::setColumn(model(), 3, "9C*");
    makeTable();
    Point over = centreOf(*deck(8).cardViews().back());
    drag(centreOf(*deck(6).cardViews().back()), {over.x, over.y + 110});
    ASSERT_TRUE(manager->isBusy());
    tearDownTable();
    EXPECT_FALSE(manager->isBusy());
    EXPECT_TRUE(stage->touchable());
    EXPECT_EQ(describe(*model().column(2).get()), "9C*");
    EXPECT_EQ(describe(*model().column(0).get()), "8H*");
}

TEST_F(TeardownTest, InTheMiddleOfAJokerAndAHint) {
    enginetest::setColumn(model(), 1, "2C 3D");
    enginetest::setColumn(model(), 2, "9S*");
    enginetest::setColumn(model(), 3, "8H*");
    makeTable();
    bool called = false;
    // Both requests below set the same flag, so either callback running after the teardown fails
    // the test.
    auto card = model().column(0).get()->cards[0];
    card->visible = true;
    model().automaticTransition = engine::table::TransitionRequest::create(
        model().column(0).get(), model().foundation(3).get(), {card},
        engine::table::TransitionRequest::JOKER, [&] { called = true; });
    model().hintTransition = engine::table::TransitionRequest::create(
        model().column(2).get(), model().column(1).get(), {model().column(2).get()->getLastCard()},
        engine::table::TransitionRequest::HINT, [&] { called = true; });
    advance(0.5);
    tearDownTable();
    EXPECT_FALSE(called);
    EXPECT_EQ(animationClock.size(), 0u) << "the mascot's clips are off the clock";
}

}  // namespace
