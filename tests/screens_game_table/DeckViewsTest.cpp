/*
 * Checks the deck views of the table: where they place their cards, how they follow the model, how
 * they keep snapshots of cards, and which presses they turn into taps or drags. A test fills the
 * model, calls makeTable() and then reads the views or sends touches to the stage. Taps are
 * observed as DBL_CLICK_CARD events, which the engine collects once record() has been called, so
 * that call must come before the touch.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "screens/game/decks/HiddenCardsDeckView.h"
#include "screens/game/decks/TableDeckView.h"
#include "screens/game/decks/WasteDeckView.h"

namespace {

using enginetest::describe;
using frame::core::events::GameEvent;
using platform::gpu::Point;
using platform::gpu::TouchPhase;

class DeckViewsTest : public tabletest::TableFixture {
protected:
    void SetUp() override {
        tabletest::TableFixture::SetUp();
        emptyTables();
    }
    // Columns count from 1, so column(1) is deck(6). The cast to a reference throws std::bad_cast
    // if another kind of view sits at that index, which fails the test at once.
    screens::game::decks::TableDeckView& column(int i) {
        return dynamic_cast<screens::game::decks::TableDeckView&>(
            deck(static_cast<std::size_t>(5 + i)));
    }
    screens::game::decks::WasteDeckView& waste() {
        return dynamic_cast<screens::game::decks::WasteDeckView&>(deck(1));
    }
};

TEST_F(DeckViewsTest, ColumnStepsAndTheHitAreaOfItsFirstOpenCard) {
    enginetest::setColumn(model(), 1, "2C 3D 4S 9H* 8S*");
    makeTable();
    const auto& views = column(1).cardViews();
    ASSERT_EQ(views.size(), 5u);
    // A face-down card moves the next one down by 19, a face-up card by 26: 3 × 19 = 57 for the
    // 9H, then 57 + 26 = 83 for the 8S.
    float ys[] = {0, 19, 38, 57, 83};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(views[i]->y(), ys[i]) << "card " << i;
    }
    ASSERT_TRUE(views[3]->hitArea());
    // The area reaches from the top edge of the 9H back up to the top of the column, 57 units, and
    // so covers the three face-down cards. The other open card gets none.
    EXPECT_EQ(views[3]->hitArea()->height(), 57);
    EXPECT_EQ(views[3]->hitArea()->y(), -57);
    EXPECT_FALSE(views[4]->hitArea());
    EXPECT_FALSE(views[0]->hitArea());
}

TEST_F(DeckViewsTest, StockShowsItsFourLowestBacksSteppingLeft) {
    enginetest::setStock(model(), "2H 3H 4H 5H 6H 7H 8H 9H 10H JH");
    makeTable();
    const auto& views = deck(0).cardViews();
    ASSERT_EQ(views.size(), 10u);
    // Cards 0 to 3 are visible, at x 0, -2, -4 and -6. The hidden ones keep stepping as well, down
    // to -18 for the last.
    for (std::size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(views[i]->visible(), i < 4) << "card " << i;
        EXPECT_EQ(views[i]->x(), -2.0f * static_cast<float>(i));
    }
    EXPECT_EQ(deck(0).view()->x(), 646);
    EXPECT_EQ(deck(0).view()->y(), 7);
}

TEST_F(DeckViewsTest, WasteFansItsTopTwoCardsAndGathersThem) {
    enginetest::setWaste(model(), "2H* 3H* 4H* 5H* 6H*");
    makeTable();
    // Gives the fan time to settle before the positions are read.
    advance(0.3);
    const auto& views = waste().cardViews();
    ASSERT_EQ(views.size(), 5u);
    EXPECT_EQ(views[2]->x(), 0);
    EXPECT_EQ(views[3]->x(), 0);
    EXPECT_EQ(views[3]->y(), 0);
    EXPECT_EQ(views[4]->x(), -10);
    EXPECT_EQ(views[4]->y(), 26);
    EXPECT_FALSE(views[3]->hasTouchListeners());
    EXPECT_TRUE(views[4]->hasTouchListeners()) << "only the top card takes touches";
    // hideLastCards() starts the gathering and returns 200. The top card is back at 0, 0 once the
    // clock has moved on by 0.3 s.
    EXPECT_EQ(waste().hideLastCards(), 200);
    advance(0.3);
    EXPECT_EQ(views[4]->x(), 0);
    EXPECT_EQ(views[4]->y(), 0);
}

TEST_F(DeckViewsTest, DeckViewsFollowTheirDecksAndReplacedDecks) {
    enginetest::setColumn(model(), 2, "KS*");
    makeTable();
    EXPECT_EQ(column(2).cardViews().size(), 1u);
    // A card added to the deck in place must show up at once, without a new makeTable().
    model().column(1).get()->addLast(
        engine::table::CardVO::create(12, engine::table::CardVO::HEARTS, true));
    EXPECT_EQ(column(2).cardViews().size(), 2u);
    // This swaps the whole deck for an empty one. The view has to let go of the old deck and
    // follow the new one, or later changes to the column would not reach it.
    enginetest::setColumn(model(), 2, "-");
    EXPECT_TRUE(column(2).cardViews().empty());
    EXPECT_EQ(column(2).deck(), model().column(1).get());
}

TEST_F(DeckViewsTest, RebuildWaitsForTheGameArtwork) {
    enginetest::setColumn(model(), 1, "KS*");
    // Has to be set before makeTable(), so that the first build already finds the artwork missing.
    screen.loaded = false;
    makeTable();
    EXPECT_TRUE(column(1).cardViews().empty());
    advance(0.25);
    EXPECT_TRUE(column(1).cardViews().empty());
    // Nothing tells the view of this change directly. It notices as the clock runs, within the
    // next 0.1 s.
    screen.loaded = true;
    advance(0.1);
    EXPECT_EQ(column(1).cardViews().size(), 1u);
}

TEST_F(DeckViewsTest, AFourthSnapshotPushesOutTheFirstWithoutFreeingWhatIsStillShown) {
    enginetest::setColumn(model(), 1, "KS* QH* JS* 10H*");
    makeTable();
    auto& col = column(1);
    const auto cards = col.deck()->sliceCards();
    // The first of four snapshots. The list keeps three, so the two that follow leave it in place
    // and the fourth pushes it out.
    auto first = col.getTtOfCardsView({cards[3]});
    ASSERT_TRUE(first);
    auto source = first->texture().source();
    col.getTtOfCardsView({cards[2], cards[3]});
    col.getTtOfCardsView({cards[1], cards[2], cards[3]});
    // The render texture (twice), the image and this test hold the picture.
    EXPECT_EQ(source.use_count(), 4);
    col.getTtOfCardsView({cards[0]});
    // The two holders left are the image and this test. A higher count would mean that the list
    // still holds on to the render texture.
    EXPECT_EQ(source.use_count(), 2) << "pushed out of the list, its render texture is gone";
    EXPECT_TRUE(first->texture().valid()) << "the image still draws it";
}

TEST_F(DeckViewsTest, SnapshotOfACardFromElsewhereNeverTakesAFaceOnScreen) {
    enginetest::setColumn(model(), 1, "KS*");
    enginetest::setColumn(model(), 2, "QH*");
    makeTable();
    auto queen = column(2).deck()->getLastCard();
    auto queenView = column(2).getCardView(queen);
    // Column 1 is asked for a card that column 2 is showing. A display object has one parent at a
    // time, so using the queen's own face for the snapshot would take it off the screen.
    auto snapshot = column(1).getTtOfCardsView({queen});
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(queenView->skin()->parent(), queenView.get());
    EXPECT_TRUE(queenView->visible());
}

TEST_F(DeckViewsTest, ShortMoveIsATapLongerMoveIsADragEvenBackAtThePress) {
    enginetest::setColumn(model(), 1, "9S*");
    enginetest::setColumn(model(), 2, "5C*");
    makeTable();
    engine.record({GameEvent::DBL_CLICK_CARD});
    Point centre = centreOf(*column(1).cardViews().back());
    stage->touch(TouchPhase::Began, centre);
    // A move of 8 and 5 units is √(64 + 25) ≈ 9.4 units long and still counts as a tap, while the
    // 11 units further down make a drag.
    stage->touch(TouchPhase::Moved, {centre.x + 8, centre.y + 5});
    stage->touch(TouchPhase::Ended, {centre.x + 8, centre.y + 5});
    EXPECT_EQ(engine.recorded(GameEvent::DBL_CLICK_CARD).size(), 1u) << "9.4 units: a tap";

    engine.clearRecorded();
    stage->touch(TouchPhase::Began, centre);
    stage->touch(TouchPhase::Moved, {centre.x + 11, centre.y});
    // Returning to the press point does not turn the drag back into a tap: once the limit has been
    // passed, the press stays a drag.
    stage->touch(TouchPhase::Moved, centre);
    stage->touch(TouchPhase::Ended, centre);
    EXPECT_TRUE(engine.recorded(GameEvent::DBL_CLICK_CARD).empty()) << "a drag, not a tap";
    advance(0.3);
    EXPECT_EQ(describe(*model().column(0).get()), "9S*") << "the ghost went back";
    EXPECT_TRUE(column(1).cardViews().back()->visible());
}

TEST_F(DeckViewsTest, PressOnTheFaceDownPartReachesTheFirstOpenCard) {
    enginetest::setColumn(model(), 1, "2C 3D 4S AH* ");
    makeTable();
    engine.record({GameEvent::DBL_CLICK_CARD});
    // The press aims at the centre of the second card, which is face down, yet the event must
    // come, with the open AH as the deck's current card.
    Point onFaceDown = centreOf(*column(1).cardViews()[1]);
    tapAt(onFaceDown);
    ASSERT_EQ(engine.recorded(GameEvent::DBL_CLICK_CARD).size(), 1u);
    EXPECT_EQ(column(1).deck()->currentCard.get(), column(1).deck()->getLastCard());
}

TEST_F(DeckViewsTest, FoundationsTheStockAndFaceDownCardsTakeNoTap) {
    enginetest::setColumn(model(), 3, "2C 3D");
    enginetest::setStock(model(), "2H");
    enginetest::fillFoundation(model(), 1, 4);
    makeTable();
    engine.record({GameEvent::DBL_CLICK_CARD});
    tap(*column(3).cardViews().back());
    // deck(2) is the foundation that was filled above. Its top card must ignore the tap just as
    // the face-down column card does.
    tap(*deck(2).cardViews().back());
    EXPECT_TRUE(engine.recorded(GameEvent::DBL_CLICK_CARD).empty());
}

TEST_F(DeckViewsTest, PressEndingOutsideIsNeitherTapNorDragAndEndsTheDrag) {
    enginetest::setColumn(model(), 1, "9S*");
    makeTable();
    engine.record({GameEvent::DBL_CLICK_CARD});
    Point centre = centreOf(*column(1).cardViews().back());
    stage->touch(TouchPhase::Began, centre);
    // The manager counts as dragging from the press on, before the pointer has moved at all.
    EXPECT_TRUE(manager->isDragging());
    // Released 300 units to the side, away from the card. The drag has to end here too, or the
    // manager would go on reporting one after the finger is up.
    stage->touch(TouchPhase::Ended, {centre.x + 300, centre.y});
    EXPECT_FALSE(manager->isDragging());
    EXPECT_TRUE(engine.recorded(GameEvent::DBL_CLICK_CARD).empty());
}

TEST_F(DeckViewsTest, IsDraggingEndsWhenThePressedCardViewIsDestroyed) {
    enginetest::setColumn(model(), 1, "9S*");
    makeTable();
    stage->touch(TouchPhase::Began, centreOf(*column(1).cardViews().back()));
    ASSERT_TRUE(manager->isDragging());
    // Replacing the deck destroys the pressed card view before any release arrives, so the
    // destruction itself has to end the drag.
    enginetest::setColumn(model(), 1, "8S*");
    EXPECT_FALSE(manager->isDragging());
}

TEST_F(DeckViewsTest, NoDeckTakesTouchesWhileGameControlsAreOff) {
    enginetest::setColumn(model(), 1, "9S*");
    makeTable();
    engine.record({GameEvent::DBL_CLICK_CARD});
    engine.model.gameControlsEnabled = false;
    tap(*column(1).cardViews().back());
    EXPECT_TRUE(engine.recorded(GameEvent::DBL_CLICK_CARD).empty());
    // The same table and the same card now answer the tap. The flag is therefore read at the time
    // of the touch and needs no rebuild.
    engine.model.gameControlsEnabled = true;
    tap(*column(1).cardViews().back());
    EXPECT_EQ(engine.recorded(GameEvent::DBL_CLICK_CARD).size(), 1u);
}

TEST_F(DeckViewsTest, JokerModeStopsColumnTapsButNotWasteTaps) {
    enginetest::setColumn(model(), 1, "9S*");
    enginetest::setWaste(model(), "KD*");
    makeTable();
    advance(0.3);
    engine.record({GameEvent::DBL_CLICK_CARD});
    // From here on a tap on a column card must no longer send the tap event, while the top card of
    // the waste keeps sending it.
    engine.model.magicJokerActive = true;
    tap(*column(1).cardViews().back());
    EXPECT_TRUE(engine.recorded(GameEvent::DBL_CLICK_CARD).empty());
    tap(*waste().cardViews().back());
    EXPECT_EQ(engine.recorded(GameEvent::DBL_CLICK_CARD).size(), 1u);
}

}  // namespace
