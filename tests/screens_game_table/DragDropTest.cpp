/*
 * Drags runs and single cards across the player's table, then checks where the cards end up, which
 * events were recorded and when the stage takes touches again. A test lays out columns on empty
 * table models, builds the table over them, then either sends touches through the stage or asks
 * the drag manager directly with checkHitDeck. makeTable must run before column() and grab(),
 * which read the views of its decks. An accepted drop changes the model at the end of a glide, so
 * time has to be advanced between the release and the checks on cards.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "frame/core/events/WorldEvent.h"
#include "screens/game/decks/TouchableDeckView.h"

namespace {

using enginetest::describe;
using frame::core::events::GameEvent;
using frame::core::events::WorldEvent;
using platform::gpu::Point;
using platform::gpu::TouchPhase;

class DragDropTest : public tabletest::TableFixture {
protected:
    void SetUp() override {
        tabletest::TableFixture::SetUp();
        // Swaps in fresh table models, so it has to run before a test places cards or builds a
        // table over them.
        emptyTables();
        engine.record({WorldEvent::UPDATE_POINTS, WorldEvent::SEND_MOVE, GameEvent::PRESERVE_UNDO,
                       GameEvent::AUTO_PLAY});
    }
    // Columns count from 1 here and in setColumn, but from 0 in the model. The stock, the waste
    // and four foundations take decks 0 to 5, so column(1) is deck(6) and shows model().column(0).
    screens::game::decks::DeckView& column(int i) { return deck(static_cast<std::size_t>(5 + i)); }
    // The touch point whose hit rectangle is centred on the deck's top card
    // (the rectangle lies 110 units above the finger).
    Point dropPointOver(screens::game::decks::DeckView& target) {
        const auto& views = target.cardViews();
        // An empty deck has no card to aim at, so the centre of the deck's own view stands in for
        // it.
        Point centre = views.empty() ? centreOf(*target.view()) : centreOf(*views.back());
        return {centre.x, centre.y + 110};
    }
    // A point on the strip of the card that the cards above it leave visible.
    Point grab(screens::game::decks::DeckView& source, std::size_t index) {
        // The index counts from the bottom of the column, face-down cards included. at() throws on
        // an index past the last card, which fails the test instead of pressing a wrong spot.
        const auto& view = *source.cardViews().at(index);
        return view.localToGlobal({45, 12});
    }
};

// Index 1 is the 8H, so the run is 8H 7S 6D and the 4D stays behind. A move between columns scores
// nothing, hence no UPDATE_POINTS.
TEST_F(DragDropTest, RunOntoALegalColumnLandsAndIsReported) {
    enginetest::setColumn(model(), 1, "4D 8H* 7S* 6D*");
    enginetest::setColumn(model(), 3, "9C*");
    makeTable();
    drag(grab(column(1), 1), dropPointOver(column(3)));
    EXPECT_FALSE(stage->touchable()) << "the drop locks the stage while the ghost glides";
    EXPECT_EQ(describe(*model().column(2).get()), "9C*") << "nothing moves before the glide ends";
    advance(0.12);
    EXPECT_EQ(describe(*model().column(2).get()), "9C* 8H* 7S* 6D*");
    EXPECT_EQ(describe(*model().column(0).get()), "4D*") << "the engine's auto-play turned it up";
    auto moves = engine.recorded(WorldEvent::SEND_MOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0]->dataAs<frame::core::events::SendMoveData>()->cards.size(), 3u);
    EXPECT_EQ(engine.recorded(GameEvent::AUTO_PLAY).size(), 1u);
    EXPECT_TRUE(engine.recorded(WorldEvent::UPDATE_POINTS).empty());
    EXPECT_EQ(manager->gpuContainer()->numChildren(), 0u) << "the ghost is gone";
    advance(0.5);
    EXPECT_TRUE(stage->touchable());
}

// A red eight may not go on a red nine. The way back takes longer than the landing of a legal
// drop: the stage is still locked after 0.2 s and free by 0.3 s.
TEST_F(DragDropTest, RunOntoAnIllegalColumnGlidesBack) {
    enginetest::setColumn(model(), 1, "8H* 7S*");
    enginetest::setColumn(model(), 3, "9D*");
    makeTable();
    drag(grab(column(1), 0), dropPointOver(column(3)));
    EXPECT_FALSE(column(1).cardViews()[0]->visible()) << "the run is the ghost meanwhile";
    advance(0.2);
    EXPECT_FALSE(stage->touchable());
    advance(0.1);
    EXPECT_TRUE(stage->touchable());
    EXPECT_EQ(describe(*model().column(0).get()), "8H* 7S*");
    EXPECT_EQ(describe(*model().column(2).get()), "9D*");
    EXPECT_TRUE(column(1).cardViews()[0]->visible());
    EXPECT_TRUE(engine.recorded(WorldEvent::SEND_MOVE).empty());
}

TEST_F(DragDropTest, SingleNextCardDropsOnItsFoundationAndIsScoredBeforeReported) {
    enginetest::setColumn(model(), 1, "AS*");
    makeTable();
    std::vector<std::string> order;
    // The handles returned by listen are kept in a and b until the test ends. The order vector is
    // declared before them and so is destroyed after them, which matters because the listeners
    // write to it by reference.
    auto watch = [&](const char* type) {
        return engine.dispatcher.listen(
            type, [&order, type](platform::mvc::Event&) { order.push_back(type); });
    };
    auto a = watch(WorldEvent::UPDATE_POINTS);
    auto b = watch(WorldEvent::SEND_MOVE);
    // The foundation lies right above the column: the finger goes away and
    // back so the touch is a drag.
    Point from = grab(column(1), 0);
    // With decks at y 7 and 170 and a slot 125 high, the drop point is about 7 + 62 + 110 = 179,
    // while the press is at 170 + 12 = 182. A straight path would be just a few units long.
    Point to = dropPointOver(deck(2));
    stage->touch(TouchPhase::Began, from);
    stage->touch(TouchPhase::Moved, {from.x + 30, from.y + 40});
    advance(0.1);
    stage->touch(TouchPhase::Moved, to);
    advance(0.1);
    stage->touch(TouchPhase::Ended, to);
    advance(0.12);
    EXPECT_EQ(describe(*model().foundation(0).get()), "AS*");
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], WorldEvent::UPDATE_POINTS);
    EXPECT_EQ(order[1], WorldEvent::SEND_MOVE);
}

// Calls checkHitDeck without any touch, so the rules for a target are tested apart from the drag
// itself. The first foundation is filled up to the six: the seven is refused while the 6H comes
// with it and accepted alone.
TEST_F(DragDropTest, ARunNeverDropsOnAFoundationAndAnEmptyColumnTakesOnlyAKing) {
    enginetest::fillFoundation(model(), 1, 6);
    enginetest::setColumn(model(), 1, "7S* 6H*");
    enginetest::setColumn(model(), 2, "QD*");
    makeTable();
    auto& hit = *manager;
    auto run = model().column(0).get()->sliceCards();
    Point overFoundation = stage->globalToLocal(dropPointOver(deck(2)));
    // checkHitDeck takes its point in the drag layer's coordinates, so a stage point goes through
    // global coordinates first.
    Point inLayer = manager->gpuContainer()->globalToLocal(stage->localToGlobal(overFoundation));
    EXPECT_FALSE(hit.checkHitDeck(inLayer, run));
    EXPECT_TRUE(hit.checkHitDeck(inLayer, {run[0]})) << "the seven of spades alone fits";
    Point overEmpty = manager->gpuContainer()->globalToLocal(dropPointOver(column(4)));
    EXPECT_FALSE(hit.checkHitDeck(overEmpty, {model().column(1).get()->getLastCard()}));
    EXPECT_TRUE(hit.checkHitDeck(overEmpty, {engine::table::CardVO::create(13, 0, true)}));
}

// A red queen fits on both black kings, so the rules can't decide between the columns and the
// order of the drop targets does.
TEST_F(DragDropTest, OverTwoAcceptingTargetsTheFirstRegisteredWins) {
    enginetest::setColumn(model(), 2, "KS*");
    enginetest::setColumn(model(), 3, "KC*");
    makeTable();
    auto queen = engine::table::CardVO::create(12, 0, true);
    // Halfway between columns 2 and 3: the hit rectangle touches both.
    Point a = dropPointOver(column(2));
    Point b = dropPointOver(column(3));
    Point between = manager->gpuContainer()->globalToLocal({(a.x + b.x) / 2, a.y});
    // The check also sets activeTarget, so it has to succeed before the next line reads the
    // winner.
    ASSERT_TRUE(manager->checkHitDeck(between, {queen}));
    EXPECT_EQ(manager->activeTarget().get(), &column(2));
}

TEST_F(DragDropTest, DropChecksTheSourceStillEndsWithTheDraggedRun) {
    enginetest::setColumn(model(), 1, "8H*");
    enginetest::setColumn(model(), 3, "9C*");
    makeTable();
    Point from = grab(column(1), 0);
    Point to = dropPointOver(column(3));
    stage->touch(TouchPhase::Began, from);
    // The steps are written out because drag() would also release, and the column has to change
    // between the last move and the release.
    for (int i = 1; i <= 4; ++i) {
        const float t = static_cast<float>(i) / 4;
        stage->touch(TouchPhase::Moved,
                     {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        advance(1.0 / 60);
    }
    // The column changes under the finger (an undo restores another deck).
    auto other = engine::table::CardVO::create(8, 1, true);
    // The 8D would be just as legal on the 9C as the dragged 8H. What stops the drop is that the
    // column no longer ends with the card that was picked up.
    model().column(0).get()->removeLastCard();
    model().column(0).get()->addLast(other);
    stage->touch(TouchPhase::Ended, to);
    advance(0.3);
    EXPECT_EQ(describe(*model().column(2).get()), "9C*") << "the ghost went back";
    EXPECT_EQ(describe(*model().column(0).get()), "8D*");
    EXPECT_TRUE(stage->touchable());
}

TEST_F(DragDropTest, DropPointIsConvertedWhereverTheDragLayerSits) {
    enginetest::setColumn(model(), 1, "8H*");
    enginetest::setColumn(model(), 3, "9C*");
    makeTable();
    // The table controls move the drag layer to the top of their own frame.
    host->addChild(manager->gpuContainer());
    manager->gpuContainer()->setPosition(0, 0);
    // The layer now has another parent and origin than makeTable gave it, so a drop point
    // converted with a fixed offset would miss the column.
    drag(grab(column(1), 0), dropPointOver(column(3)));
    advance(0.12);
    EXPECT_EQ(describe(*model().column(2).get()), "9C* 8H*");
}

TEST_F(DragDropTest, NoGhostAndNoDropWhileTheMagicJokerIsActive) {
    enginetest::setColumn(model(), 1, "8H*");
    enginetest::setColumn(model(), 3, "9C*");
    makeTable();
    engine.model.magicJokerActive = true;
    drag(grab(column(1), 0), dropPointOver(column(3)));
    EXPECT_EQ(manager->gpuContainer()->numChildren(), 0u);
    advance(0.3);
    EXPECT_EQ(describe(*model().column(2).get()), "9C*");
    EXPECT_TRUE(stage->touchable());
}

// isDragging turns true at the press, before the finger has moved, and false at the release
// itself: no time is advanced here, so it doesn't wait for a glide.
TEST_F(DragDropTest, IsDraggingFromPressToEveryTouchEnd) {
    enginetest::setColumn(model(), 1, "8H*");
    makeTable();
    Point from = grab(column(1), 0);
    stage->touch(TouchPhase::Began, from);
    EXPECT_TRUE(manager->isDragging());
    stage->touch(TouchPhase::Moved, {from.x + 40, from.y + 40});
    EXPECT_TRUE(manager->isDragging());
    stage->touch(TouchPhase::Ended, {from.x + 40, from.y + 40});
    EXPECT_FALSE(manager->isDragging());
}

// A fast drag: the first motion notice already lies far beyond the card, so
// the 10 units are measured from the press, not from inside the card.
TEST_F(DragDropTest, AFastDragWhoseFirstStepLeavesTheCardStillCarriesTheRun) {
    enginetest::setColumn(model(), 1, "4D 8H* 7S*");
    enginetest::setColumn(model(), 3, "9C*");
    makeTable();
    const Point from = grab(column(1), 1);
    const Point to = dropPointOver(column(3));
    stage->touch(TouchPhase::Began, from);
    // One single move replaces the steps of drag(), whose first step would be much shorter.
    stage->touch(TouchPhase::Moved, to);
    ASSERT_EQ(manager->gpuContainer()->numChildren(), 1u) << "the first long step made no ghost";
    stage->touch(TouchPhase::Ended, to);
    advance(0.5);
    EXPECT_EQ(describe(*model().column(2).get()), "9C* 8H* 7S*") << "the fast drag was lost";
    EXPECT_EQ(engine.recorded(WorldEvent::SEND_MOVE).size(), 1u);
}

// A press that slides off the card by a few units and lets go there is no
// drag and no tap.
TEST_F(DragDropTest, AShortSlideOffTheCardIsNeitherADragNorATap) {
    enginetest::setColumn(model(), 1, "8H*");
    enginetest::setColumn(model(), 3, "9C*");
    makeTable();
    const auto& card = *column(1).cardViews().at(0);
    const Point from = card.localToGlobal({2, 12});
    // The card's left edge is at x 0, so the finger goes from 2 to -5: outside the card, yet 7
    // units from the press and below the 10 that start a drag.
    const Point off = card.localToGlobal({-5, 12});
    stage->touch(TouchPhase::Began, from);
    stage->touch(TouchPhase::Moved, off);
    EXPECT_EQ(manager->gpuContainer()->numChildren(), 0u);
    stage->touch(TouchPhase::Ended, off);
    advance(0.5);
    EXPECT_EQ(describe(*model().column(0).get()), "8H*");
    EXPECT_TRUE(engine.recorded(WorldEvent::SEND_MOVE).empty());
    EXPECT_FALSE(manager->isDragging());
}

}  // namespace
