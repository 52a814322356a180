/*
 * Checks the player's and the opponent's tables as a whole: where their decks sit, how the stock
 * is drawn and turned over, when score pop-ups appear and what a tap without a move does. Tests
 * put cards in the model, build a table over it, then tap views or change model values and compare
 * the model, the view tree and the recorded events. Recording starts in SetUp, before any table
 * exists, so tests that count later events call clearRecorded first.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "screens/game/decks/DeckEvent.h"
#include "screens/game/decks/WasteDeckView.h"
#include "screens/game/transitions/AutomaticTransition.h"

namespace {

using enginetest::describe;
using frame::core::events::GameEvent;
using frame::core::events::SendMoveData;
using frame::core::events::TurnCardsData;
using frame::core::events::WorldEvent;

class TableTest : public tabletest::TableFixture {
protected:
    void SetUp() override {
        tabletest::TableFixture::SetUp();
        engine.record({WorldEvent::TURN_CARDS, WorldEvent::SEND_MOVE, GameEvent::PRESERVE_UNDO,
                       GameEvent::AI_PLAY, frame::sound::ExternalSoundEvent::PLAY_SOUND});
    }
    std::string cardsOf(const engine::table::CardList& list) {
        // describe works on a deck, while events carry bare card lists, so the list is wrapped in
        // a throwaway deck. Its text runs from the bottom card to the top, with a star after a
        // face-up card.
        auto deck = engine::table::WasteDeck::create(list);
        return describe(*deck);
    }
};

TEST_F(TableTest, ThirteenDecksInScreenOrderAtTheirPlaces) {
    engine.dealNoSend(7);
    makeTable();
    ASSERT_EQ(table->decks().size(), 13u);
    struct Place {
        float x, y;
    } places[] = {{646, 7},   {539, 7},   {9, 7},     {114.5, 7}, {220, 7},   {325.5, 7}, {9, 170},
                  {115, 170}, {221, 170}, {327, 170}, {433, 170}, {539, 170}, {645, 170}};
    // The index is the screen order the other tests rely on: 0 is the stock, 1 the waste, 2 to 5
    // the foundations and 6 to 12 the columns.
    for (std::size_t i = 0; i < 13; ++i) {
        EXPECT_FLOAT_EQ(deck(i).view()->x(), places[i].x) << "deck " << i;
        EXPECT_FLOAT_EQ(deck(i).view()->y(), places[i].y) << "deck " << i;
    }
    EXPECT_EQ(deck(0).deck(), model().hiddenCardsDeck.get());
    EXPECT_EQ(deck(1).deck(), model().waste.get());
    EXPECT_EQ(deck(2).deck(), model().foundation(0).get());
    EXPECT_EQ(deck(12).deck(), model().column(6).get());
    EXPECT_EQ(model().wasteView, deck(1).view()->deckView());
    EXPECT_EQ(table->view()->y(), 100);
    // The 4 foundations and 7 columns take drops; the stock and the waste don't.
    EXPECT_EQ(manager->dropTargetCount(), 11u);
    // Stacking: the deck views, then the animator, then the drag layer.
    const auto& children = table->view()->children();
    EXPECT_EQ(children[children.size() - 2],
              std::static_pointer_cast<platform::gpu::Node>(table->transition()));
    EXPECT_EQ(children.back().get(), table->dragLayer().get());
    EXPECT_EQ(engine.recorded(GameEvent::AI_PLAY).size(), 1u);
}

TEST_F(TableTest, OpponentShowsFourSmallFoundationsAndNothingElse) {
    engine.dealNoSend(7);
    makeTable();
    // Making the player's table has recorded an AI_PLAY. Clearing it shows below that the
    // opponent's table sends none of its own.
    engine.clearRecorded();
    makeOpponentTable();
    ASSERT_EQ(opponent->decks().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // The small foundations stand 53 apart, at x 527, 580, 633 and 686, and the negative y
        // puts them above the origin of their table.
        EXPECT_EQ(opponent->decks()[i]->view()->x(), 527 + 53 * static_cast<float>(i));
        EXPECT_EQ(opponent->decks()[i]->view()->y(), -92);
        EXPECT_TRUE(opponent->decks()[i]->useSmallCards());
        EXPECT_EQ(opponent->decks()[i]->deck(),
                  engine.model.opponentTableModel.get()->foundation(i).get());
    }
    EXPECT_EQ(manager->dropTargetCount(), 11u) << "no drop target of the opponent";
    EXPECT_TRUE(engine.recorded(GameEvent::AI_PLAY).empty());
    EXPECT_FALSE(opponent->transition());
    EXPECT_FALSE(opponent->view()->stockButton());
}

TEST_F(TableTest, StockDrawsTwoThenOneAndTurnsTheWasteOver) {
    emptyTables();
    // The last card named is the top of the stock, so the first tap draws 6H and then 5H, leaving
    // three.
    enginetest::setStock(model(), "2H 3H 4H 5H 6H");
    makeTable();
    tap(*table->view()->stockButton());
    advance(1.0);
    EXPECT_EQ(describe(*model().hiddenCardsDeck.get()), "2H 3H 4H");
    EXPECT_EQ(describe(*model().waste.get()), "6H* 5H*") << "the second card ends on top";
    auto turns = engine.recorded(WorldEvent::TURN_CARDS);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(cardsOf(turns[0]->dataAs<TurnCardsData>()->cards), "6H* 5H*");
    auto moves = engine.recorded(WorldEvent::SEND_MOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0]->dataAs<SendMoveData>()->source, model().hiddenCardsDeck.get());
    auto sounds = engine.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "cardflipop1"), 2);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "DeckEndop2"), 0);

    tap(*table->view()->stockButton());
    advance(1.0);
    EXPECT_EQ(describe(*model().hiddenCardsDeck.get()), "2H");
    // Nothing has been cleared since the start, so the counts cover both draws. The end sound was
    // absent with three cards left and comes once when a single card remains.
    sounds = engine.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "DeckEndop2"), 1);

    tap(*table->view()->stockButton());
    advance(1.0);
    EXPECT_EQ(describe(*model().hiddenCardsDeck.get()), "-");
    EXPECT_EQ(describe(*model().waste.get()), "6H* 5H* 4H* 3H* 2H*") << "one card when one is left";

    engine.clearRecorded();
    // Kept from before the tap because turning over puts another waste deck in the model instead
    // of emptying this one.
    auto oldWaste = model().waste.get();
    // No time is advanced after this tap: turning the waste over takes effect at once, unlike a
    // draw.
    tap(*table->view()->stockButton());
    EXPECT_NE(model().waste.get(), oldWaste) << "a new empty waste";
    EXPECT_EQ(describe(*model().waste.get()), "-");
    EXPECT_EQ(describe(*model().hiddenCardsDeck.get()), "2H 3H 4H 5H 6H")
        << "top card: the waste's bottom";
    turns = engine.recorded(WorldEvent::TURN_CARDS);
    ASSERT_EQ(turns.size(), 1u);
    // The two events list the same cards in opposite orders: TURN_CARDS as they lay in the waste,
    // SEND_MOVE as they now lie in the stock. The missing stars show they are face down again.
    EXPECT_EQ(cardsOf(turns[0]->dataAs<TurnCardsData>()->cards), "6H 5H 4H 3H 2H");
    EXPECT_FALSE(turns[0]->dataAs<TurnCardsData>()->value);
    moves = engine.recorded(WorldEvent::SEND_MOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(cardsOf(moves[0]->dataAs<SendMoveData>()->cards), "2H 3H 4H 5H 6H");
    EXPECT_EQ(engine.recorded(GameEvent::PRESERVE_UNDO).size(), 1u);
    EXPECT_TRUE(engine.sounds().empty()) << "the turn-over plays no sound";
    // The deck views must follow the model to its new decks, or the waste would still show the old
    // five cards.
    EXPECT_EQ(deck(0).cardViews().size(), 5u);
    EXPECT_TRUE(deck(1).cardViews().empty());
}

TEST_F(TableTest, EmptyStockAndWasteDoNothing) {
    emptyTables();
    makeTable();
    // Drops what building the table recorded, so that anything left at the end comes from the tap.
    engine.clearRecorded();
    tap(*table->view()->stockButton());
    advance(1);
    EXPECT_TRUE(engine.recordedTypes().empty());
}

TEST_F(TableTest, FoundationChangesPopTheirPointsFirstInFirstOut) {
    emptyTables();
    makeTable();
    // Each card added to a foundation queues a place for a pop-up, and nothing shows until the
    // score changes. The first score then takes the place of foundation 0, the second that of
    // foundation 2.
    model().foundation(0).get()->addLast(engine::table::CardVO::create(14, 3, true));
    model().foundation(2).get()->addLast(engine::table::CardVO::create(14, 0, true));
    EXPECT_EQ(table->queuedPoints(), 2u);
    // The delta has to be set before the score, because the score change shows the pop-up and its
    // text is the delta: +15, then +5 for a total of 20.
    engine.model.pointsDelta = 15.0;
    engine.model.playerScore = 15;
    engine.model.pointsDelta = 5.0;
    engine.model.playerScore = 20;
    std::vector<platform::gpu::TextField*> popups;
    for (const auto& child : table->view()->children()) {
        if (child->name() == "scorePopup") {
            popups.push_back(static_cast<platform::gpu::TextField*>(child.get()));
        }
    }
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0]->text(), "+15");
    EXPECT_EQ(popups[1]->text(), "+5");
    auto bounds = deck(2).getCardBounds(table->view().get());
    EXPECT_FLOAT_EQ(popups[0]->x(), bounds->x + bounds->width / 2);
    // The pop-up starts 50 units below the centre of the foundation's card, measured in the table
    // view's own coordinates.
    EXPECT_FLOAT_EQ(popups[0]->y(), bounds->y + bounds->height / 2 + 50);
    advance(0.5);
    EXPECT_FLOAT_EQ(popups[0]->scaleX(), 1.5f);
    advance(0.35);
    int left = 0;
    // Walks the children again instead of using popups, whose plain pointers must not be read once
    // the view has let go of the text fields.
    for (const auto& child : table->view()->children()) {
        left += child->name() == "scorePopup";
    }
    EXPECT_EQ(left, 0) << "each pop-up leaves 0.8 s after it shows";
}

// The score changes here without a card reaching a foundation, so there is no queued place to show
// it at.
TEST_F(TableTest, ScoreWithoutAQueuedPointShowsNothing) {
    emptyTables();
    makeTable();
    engine.model.pointsDelta = 10.0;
    engine.model.playerScore = 10;
    for (const auto& child : table->view()->children()) {
        EXPECT_NE(child->name(), "scorePopup");
    }
}

TEST_F(TableTest, ATapWithoutAMoveShowsTheColumnHintUntilTheNextAction) {
    emptyTables();
    enginetest::setColumn(model(), 1, "9S*");
    enginetest::setColumn(model(), 2, "2D*");
    makeTable();
    tap(*deck(6).cardViews().back());
    auto clip = table->view()->hintClip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->parent(), deck(6).view().get());
    EXPECT_EQ(clip->x(), -5);
    // The hint shows the card that could go on the tapped one, a value lower: 8 for the 9S.
    // Neither card here can move onto the other, so both taps end without a move.
    EXPECT_EQ(clip->firstCard()->card()->value.get(), 8);
    tap(*deck(7).cardViews().back());
    EXPECT_FALSE(table->view()->hintClip()) << "a two gets no hint and clears the old one";
    tap(*deck(6).cardViews().back());
    ASSERT_TRUE(table->view()->hintClip());
    // Stands in for the next action: the event alone, with no card moved, is enough to remove the
    // hint.
    engine.dispatch(GameEvent(GameEvent::PRESERVE_UNDO));
    EXPECT_FALSE(table->view()->hintClip());
}

TEST_F(TableTest, WasteTapWithNowhereToGoTurnsItsTopCardUp) {
    emptyTables();
    enginetest::setWaste(model(), "5D");
    enginetest::setColumn(model(), 1, "9S*");
    makeTable();
    advance(0.3);
    // The cast to a reference throws if deck 1 is another kind of view, so the test fails here
    // instead of going on with a wrong deck.
    auto& waste = dynamic_cast<screens::game::decks::WasteDeckView&>(deck(1));
    model().waste.get()->getLastCard()->visible = true;
    // Comes after the table has had 0.3 s to run, so the single sound and TURN_CARDS counted below
    // belong to the tap. The 5D can't go on the 9S or an empty foundation.
    engine.clearRecorded();
    tap(*waste.cardViews().back());
    auto sounds = engine.sounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], "cardflipop1");
    EXPECT_EQ(engine.recorded(WorldEvent::TURN_CARDS).size(), 1u);
}

}  // namespace
