/*
 * Drives the card animations of the game table on a simulated clock and checks when the model, the
 * stage lock and the card views change. A test lays cards out in the model, builds the table with
 * makeTable(), then starts an animation by a tap, an engine event or by assigning a
 * TransitionRequest to the model. advance() moves the clock on in seconds, so the checks just
 * before and just after a step bracket the moment something happens. The effects in flight are the
 * children of table->transition(), and a count of zero there means that nothing was left behind.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "engine/rules/HintRules.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "screens/game/cards/CardSkin.h"
#include "screens/game/decks/TableDeckView.h"
#include "screens/game/transitions/AutomaticTransition.h"
#include "screens/game/transitions/Card3DFlipNew.h"
#include "support/DeckViewCheck.h"

namespace {

using engine::table::TransitionRequest;
using enginetest::describe;
using frame::core::events::GameEvent;

// The fixture clears the tables before each test, so that only the cards a test names are in play.
// In the card strings a trailing * marks a face-up card, the last card is the top one, and "-"
// stands for an empty deck.
class AnimationTest : public tabletest::TableFixture {
protected:
    void SetUp() override {
        // GoogleTest runs only the most derived SetUp, so the base one has to be called here, and
        // before the tables are emptied.
        tabletest::TableFixture::SetUp();
        emptyTables();
    }
    // Columns count from 1 here and in setColumn(), but from 0 in model().column(). Decks 0 to 5
    // come before them, so column(1) is deck(6) and shows model().column(0).
    screens::game::decks::DeckView& column(int i) { return deck(static_cast<std::size_t>(5 + i)); }
};

TEST_F(AnimationTest, TapMovesTheCardOnlyWhenTheAnimationEnds) {
    enginetest::setColumn(model(), 1, "4D AS*");
    makeTable();
    tap(*column(1).cardViews().back());
    // An ASSERT, because without a request no animation runs and the timing checks below would
    // mean nothing.
    ASSERT_EQ(engine.animator.requests.size(), 1u) << "the engine asked for the move";
    EXPECT_EQ(describe(*model().foundation(0).get()), "-") << "nothing moves before the animation";
    EXPECT_FALSE(stage->touchable()) << "the stage is locked while the move plays";
    EXPECT_FALSE(column(1).cardViews().back()->visible()) << "the moving card is hidden";
    EXPECT_EQ(table->transition()->numChildren(), 1u);
    advance(0.1);
    EXPECT_EQ(describe(*model().foundation(0).get()), "-");
    // The clock stands at 0.2 s now. The ace was still missing from the foundation at 0.1 s, so
    // the model changes between these two points.
    advance(0.1);
    EXPECT_EQ(describe(*model().foundation(0).get()), "AS*");
    // The engine's auto-play turned the 4D up with a flip animation.
    advance(0.3);
    EXPECT_EQ(table->transition()->numChildren(), 0u) << "the effects are gone";
    EXPECT_EQ(describe(*model().column(0).get()), "4D*");
    EXPECT_TRUE(stage->touchable());
    EXPECT_EQ(table->transition()->count(), 0);
}

TEST_F(AnimationTest, FlipInPlaceTakes014SecondsAndGivesTheCardItsPicturesBack) {
    enginetest::setColumn(model(), 1, "4D* ");
    makeTable();
    auto card = model().column(0).get()->getLastCard();
    bool called = false;
    // Assigning the request is what starts the animation. Source and target are the same deck, so
    // the card turns over where it lies, and the callback reports the end of the turn.
    model().automaticTransition =
        TransitionRequest::create(model().column(0).get(), model().column(0).get(), {card},
                                  TransitionRequest::FLIP, [&] { called = true; });
    advance(0.13);
    EXPECT_FALSE(called);
    // 0.13 + 0.03 = 0.16 s, so the two checks enclose the 0.14 s of the turn.
    advance(0.03);
    EXPECT_TRUE(called);
    auto view = column(1).getCardView(card);
    // The turn borrows the face and the back from the card view. Both must be children of the view
    // again, with the face back at full width, or the card would stay blank or folded.
    EXPECT_EQ(view->skin()->parent(), view.get());
    EXPECT_EQ(view->shirt()->parent(), view.get());
    EXPECT_EQ(view->skin()->scaleX(), 1);
}

TEST_F(AnimationTest, HintNeverMovesACardNorTouchesTheLockOfAMove) {
    enginetest::setColumn(model(), 1, "9S*");
    enginetest::setColumn(model(), 2, "8H*");
    enginetest::setColumn(model(), 3, "4D AC*");
    makeTable();
    // A move is playing...
    tap(*column(3).cardViews().back());
    ASSERT_FALSE(stage->touchable());
    // ...when the hint arrives: the stage stays locked.
    bool hinted = false;
    // The hint goes from the second column to the first, neither of which takes part in the move
    // that holds the lock. Its callback only sets a flag, so any change to these two columns would
    // come from the animation itself.
    model().hintTransition = TransitionRequest::create(
        model().column(1).get(), model().column(0).get(), {model().column(1).get()->getLastCard()},
        TransitionRequest::HINT, [&] { hinted = true; });
    EXPECT_FALSE(stage->touchable()) << "a hint never releases the lock a move holds";
    advance(1.0);
    EXPECT_TRUE(hinted);
    EXPECT_EQ(describe(*model().column(0).get()), "9S*");
    EXPECT_EQ(describe(*model().column(1).get()), "8H*") << "the hint moved nothing";
    EXPECT_TRUE(column(2).cardViews().back()->visible()) << "the hinted card shows again";
    // The move and the flip that follows it must have released the lock by 1.5 s. This shows that
    // the hint did not keep it closed either.
    advance(0.5);
    EXPECT_TRUE(stage->touchable());
}

TEST_F(AnimationTest, HintFromTheEngineNeverLocksTheStage) {
    enginetest::setColumn(model(), 1, "9S*");
    enginetest::setColumn(model(), 2, "8H*");
    makeTable();
    // Here the hint comes through the engine, with no move playing. The stage must therefore be
    // touchable right after the dispatch, not just once the hint is over.
    engine.dispatch(GameEvent(GameEvent::HINT));
    ASSERT_EQ(engine.animator.hints.size(), 1u);
    EXPECT_TRUE(stage->touchable());
    advance(1.0);
    EXPECT_EQ(describe(*model().column(1).get()), "8H*");
    EXPECT_EQ(describe(*model().column(0).get()), "9S*");
}

TEST_F(AnimationTest, WithoutTheServerConnectionNothingIsAnimatedNorApplied) {
    enginetest::setColumn(model(), 1, "AS*");
    enginetest::setStock(model(), "2H 3H");
    makeTable();
    // The connection is cut after the table is built, so the views exist and take the taps, but
    // neither the card move nor the stock draw may start.
    screen.connected = false;
    tap(*column(1).cardViews().back());
    tap(*table->view()->stockButton());
    EXPECT_TRUE(stage->touchable());
    EXPECT_EQ(table->transition()->numChildren(), 0u);
    // Two seconds is far longer than a move (0.2 s) or a draw (0.63 s) takes in the other tests,
    // so a late change would show up here.
    advance(2);
    EXPECT_EQ(describe(*model().column(0).get()), "AS*");
    EXPECT_EQ(describe(*model().hiddenCardsDeck.get()), "2H 3H");
    EXPECT_TRUE(column(1).cardViews().back()->visible());
}

TEST_F(AnimationTest, StockDrawLandsItsCardsThenKeepsTheLock300Ms) {
    enginetest::setStock(model(), "2H 3H 4H 5H 6H");
    enginetest::setWaste(model(), "KC* QC*");
    makeTable();
    advance(0.3);
    tap(*table->view()->stockButton());
    // The draw is still in flight at 0.6 s and has landed at 0.63 s.
    advance(0.6);
    EXPECT_EQ(describe(*model().waste.get()), "KC* QC*") << "not yet landed";
    advance(0.03);
    // The draw takes two cards from the end of the stock, one after the other: 6H first, then 5H,
    // which ends up on top of the waste.
    EXPECT_EQ(describe(*model().waste.get()), "KC* QC* 6H* 5H*");
    EXPECT_FALSE(stage->touchable());
    EXPECT_EQ(table->transition()->numChildren(), 0u) << "no effect of the draw is left";
    // The lock outlives the landing. It still holds at 0.63 s, when the effects are already gone,
    // and is open at 0.94 s, just over 300 ms later.
    advance(0.31);
    EXPECT_TRUE(stage->touchable());
}

TEST_F(AnimationTest, JokerCardComesIntoViewAt25SecondsAndLandsAfter33) {
    enginetest::setColumn(model(), 1, "2C 3D");
    makeTable();
    auto card = model().column(0).get()->cards[0];
    // Both cards were dealt face down. Turning the bottom one up gives its view a visible face,
    // which the checks below follow from parent to parent.
    card->visible = true;
    bool called = false;
    model().automaticTransition =
        TransitionRequest::create(model().column(0).get(), model().foundation(3).get(), {card},
                                  TransitionRequest::JOKER, [&] { called = true; });
    EXPECT_FALSE(stage->touchable());
    auto view = column(1).getCardView(card);
    advance(2.45);
    EXPECT_EQ(view->skin()->parent(), view.get()) << "the face stays in its deck until 2.5 s";
    EXPECT_EQ(view->skin()->scaleX(), 1) << "and is shown there unfolded";
    // 2.45 + 0.1 = 2.55 s: the face has left its card view for the effect.
    advance(0.1);
    EXPECT_NE(view->skin()->parent(), view.get());
    // This brings the clock to 3.25 s, and the next step to 3.35 s, so the callback comes between
    // the two.
    advance(0.7);
    EXPECT_FALSE(called);
    advance(0.1);
    EXPECT_TRUE(called);
    // The mascot is still leaving after the card has landed. Only after this extra second must the
    // stage be open and the effects gone.
    advance(1.0);
    EXPECT_TRUE(stage->touchable());
    EXPECT_EQ(table->transition()->numChildren(), 0u) << "the mascot left";
}

// The angle is set directly through tweenSet(), without the clock. The quarter turn is π/2, about
// 1.571 radians, so 1.4 lies before it and 1.8 beyond it.
TEST_F(AnimationTest, ThreeDTurnShowsTheBackUntilTheQuarterTurn) {
    enginetest::setStock(model(), "2H");
    makeTable();
    auto view = deck(0).cardViews().front();
    auto effect = screens::game::transitions::Card3DFlipNew::create(view);
    EXPECT_TRUE(effect->facesViewer());
    effect->tweenSet("rotationY", 1.4);
    EXPECT_TRUE(effect->facesViewer());
    effect->tweenSet("rotationY", 1.8);
    EXPECT_FALSE(effect->facesViewer()) << "past the quarter turn the face shows";
    effect->destroy(screens::game::transitions::Card3DFlipNew::Fix::Yes);
}

// A column rebuilt while one of its cards turns over (another change of the
// deck in the meantime) keeps the new card views' faces: the finished turn
// gives the borrowed face back only to a card view still on the table.
TEST_F(AnimationTest, AColumnRebuiltDuringATurnKeepsItsFaces) {
    enginetest::setColumn(model(), 1, "3S 5D");
    makeTable();
    auto column = model().column(0).get();
    auto card = column->getLastCard();
    card->visible = true;
    bool turned = false;
    model().automaticTransition = TransitionRequest::create(
        column, column, {card}, TransitionRequest::FLIP, [&] { turned = true; });
    // The turn lasts 0.14 s, so at 0.05 s it is under way and still holds the borrowed face when
    // the deck changes.
    advance(0.05);
    // Adding a card makes the deck view build new card views while the effect still refers to the
    // old one.
    column->addLast(enginetest::cards("4C*").front());
    advance(0.3);
    ASSERT_TRUE(turned);
    // deckViewMismatch() returns an empty text when a view matches its deck. Every deck is
    // compared, so a face that went to the wrong view is found wherever it ended up.
    for (std::size_t i = 0; i < table->decks().size(); ++i) {
        EXPECT_EQ(test_support::deckViewMismatch(deck(i).view().get(), model(), i), "");
    }
}

// A move that its requester no longer applies when the animation ends (the
// table changed meanwhile, as auto-play's own check finds) leaves the cards
// where they are, shown again.
TEST_F(AnimationTest, AMoveTheModelDoesNotApplyShowsItsCardsAgain) {
    enginetest::setColumn(model(), 1, "4D 9H*");
    enginetest::setColumn(model(), 2, "10C*");
    makeTable();
    auto source = model().column(0).get();
    bool called = false;
    // The callback sets the flag but moves no card, which stands for a requester that drops the
    // move. The model stays as it was, so no deck change comes along to rebuild the views and show
    // the hidden card again.
    model().automaticTransition = TransitionRequest::create(
        source, model().column(1).get(), {source->getLastCard()}, {}, [&] { called = true; });
    EXPECT_FALSE(column(1).cardViews().back()->visible()) << "the moving card is not hidden";
    advance(0.5);
    ASSERT_TRUE(called);
    for (std::size_t i = 0; i < table->decks().size(); ++i) {
        EXPECT_EQ(test_support::deckViewMismatch(deck(i).view().get(), model(), i), "");
    }
}

// The ghost of the idle hint leaves from the deck the engine's hint names and
// lands on the deck it names, for hints of every kind of source and target.
struct HintCase {
    const char* name;
    std::vector<std::pair<int, const char*>> columns;
    const char* waste;
};

TEST_F(AnimationTest, HintGhostFliesFromTheEnginesSourceToItsTarget) {
    const std::vector<HintCase> cases = {
        {"column 7 top to its foundation", {{1, "5D 9S*"}, {7, "3H AC*"}}, ""},
        {"column 1 top to its foundation", {{1, "AC*"}, {7, "9S*"}}, ""},
        {"run to a column on its left", {{2, "9S*"}, {6, "4D 8H* 7C*"}}, ""},
        {"run to a column on its right", {{1, "4D 8H*"}, {5, "9S*"}}, ""},
        {"waste top to its foundation", {{3, "KS*"}}, "5C AD*"},
    };
    for (const auto& c : cases) {
        // Adds the case name to any failure below. An ASSERT that fails leaves the whole test, so
        // the cases after it do not run.
        SCOPED_TRACE(c.name);
        emptyTables();
        for (const auto& [column, cards] : c.columns) {
            enginetest::setColumn(model(), column, cards);
        }
        if (*c.waste != '\0') {
            enginetest::setWaste(model(), c.waste);
        }
        makeTable();
        // The expected decks come from the same rules the engine uses, asked before the event is
        // sent. The test therefore compares the ghost with the engine's answer and not with a
        // fixed column.
        const auto hint = engine::rules::HintRules::findHint(model());
        ASSERT_TRUE(hint.has_value());
        screens::game::decks::DeckView* source = nullptr;
        screens::game::decks::DeckView* target = nullptr;
        // The hint names model decks, so the views showing them are looked up by deck identity.
        for (const auto& view : table->decks()) {
            if (view->deck() == hint->source) {
                source = view.get();
            }
            if (view->deck() == hint->target) {
                target = view.get();
            }
        }
        ASSERT_TRUE(source != nullptr && target != nullptr);
        // Only x is compared: a point counts as over a deck if it lies within one card width of
        // the deck's left edge, both ends included. How far down a column the ghost sits is not
        // checked.
        auto overDeck = [](const screens::game::decks::DeckView& deck, platform::gpu::Point at) {
            const float left = deck.view()->localToGlobal({0, 0}).x;
            return at.x >= left && at.x <= left + screens::game::cards::CardSkin::WIDTH;
        };
        engine.dispatch(GameEvent(GameEvent::HINT));
        ASSERT_EQ(table->transition()->numChildren(), 1u) << "no ghost";
        // A plain reference that does not keep the ghost alive. It is read only while the ghost is
        // still a child of the transition, and not after the last advance().
        const auto& ghost = *table->transition()->getChildAt(0);
        EXPECT_TRUE(overDeck(*source, centreOf(ghost)))
            << "the ghost starts at x " << centreOf(ghost).x << ", not over the hint's source";
        // At 0.76 s the flight is over but the ghost is still there, so its landing place can be
        // read. By 1.26 s it must be gone.
        advance(0.76);
        EXPECT_TRUE(overDeck(*target, centreOf(ghost)))
            << "the ghost lands at x " << centreOf(ghost).x << ", not over the hint's target";
        advance(0.5);
        EXPECT_EQ(table->transition()->numChildren(), 0u) << "the ghost stays";
        // The next case builds a new table, so this one is taken down and released first.
        table->teardown();
        table.reset();
    }
}

// After a joker on a card deep in a column, on the waste or on a foundation,
// every deck view shows exactly its deck again.
TEST_F(AnimationTest, AfterAJokerEveryDeckViewShowsItsDeck) {
    struct JokerCase {
        const char* name;
        const char* column5;
        // Counts from 0 at the bottom of the column: index 1 in "3S 5D 7C 9H*" is the 5D.
        std::size_t cardIndex;
    };
    const std::vector<JokerCase> cases = {
        {"a card under a face-up run, to the waste", "3S 5D 7C 9H*", 1},
        {"an ace under a face-up card, to its foundation", "3S AD 9H*", 1},
        {"the card right under the face-up card", "3S 5D 7C 9H*", 2},
        {"the bottom card", "5D 7C 9H*", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        emptyTables();
        enginetest::setColumn(model(), 5, c.column5);
        enginetest::setColumn(model(), 4, "10C*");
        makeTable();
        auto column = model().column(4).get();
        auto card = column->cards[c.cardIndex];
        engine.model.magicJokerActive = true;
        // The event carries the card and its deck, so the joker is used on a buried card without a
        // tap having to reach it.
        engine.dispatch(GameEvent(GameEvent::MAGIC_JOKER_BOOSTER,
                                  frame::core::events::MagicJokerData{card, column}));
        // Longer than the 3.3 s a joker card needs to land, so the joker must have completed by
        // the next check.
        advance(4.0);
        ASSERT_FALSE(engine.model.magicJokerInProgress.get()) << "the joker never completed";
        for (std::size_t i = 0; i < table->decks().size(); ++i) {
            EXPECT_EQ(test_support::deckViewMismatch(deck(i).view().get(), model(), i), "");
        }
        table->teardown();
        table.reset();
    }
}

}  // namespace
