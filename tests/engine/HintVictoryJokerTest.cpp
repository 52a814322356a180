/*
 * Checks hints, the stuck check, the victory check and the joker on small tables built by hand.
 * The fixture deals a game, empties each deck and only then starts recording, so a test sees just
 * the events it causes. A test lays out a few cards, dispatches one or more events and reads the
 * decks, model flags, statistics and recorded events. Most joker moves complete at once, while the
 * last test holds the animation back to change the table during the flight.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/rules/HintRules.h"
#include "engine/undo/TableSnapshot.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "platform/runtime/Timer.h"
#include "platform/runtime/TimerQueue.h"

using namespace enginetest;
using engine::rules::HintRules;
using frame::core::events::GameEvent;
using frame::core::events::WorldEvent;
using frame::sound::Sounds;

namespace {

// Gives each test a fresh harness whose table has no cards, though its undo list already holds the
// deal's step.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.dealNoSend(1);
        for (int c = 1; c <= 7; ++c)
            setColumn(t(), c, "-");
        for (int f = 1; f <= 4; ++f)
            setFoundation(t(), f, "-");
        setStock(t(), "-");
        setWaste(t(), "-");
        // Recording comes last so that nothing sent by the deal gets into the lists the tests
        // compare.
        h.record({GameEvent::JOKER_HINT, GameEvent::HINT_COMPLETE, WorldEvent::PLAYER_WIN,
                  WorldEvent::SEND_MOVE, WorldEvent::TURN_CARDS, WorldEvent::UPDATE_POINTS,
                  frame::sound::ExternalSoundEvent::PLAY_SOUND});
    }
    engine::table::TableModel& t() { return h.table(); }
    std::optional<engine::rules::Hint> hint() { return HintRules::findHint(t()); }
    EngineHarness h;
};

}  // namespace

TEST_F(TableTest, AColumnAceGoesUpBeforeAPlayableWasteCard) {
    // Both moves are possible: the ace can go to foundation 1 and the king to an empty column. The
    // test fixes which of them wins.
    setColumn(t(), 5, "9D 4C AS*");
    setWaste(t(), "KH*");
    setColumn(t(), 2, "-");
    auto found = hint();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->source, t().table5.get());
    EXPECT_EQ(found->target, t().foundation1.get());
}

TEST_F(TableTest, ALoneKingIsSuggestedForAnEmptyColumnButAFullRunNever) {
    setColumn(t(), 2, "KS*");
    // These columns leave column 6 as the only empty one, and a 9D fits neither on the king nor on
    // the jack laid down later.
    for (int c : {1, 3, 4, 5, 7})
        setColumn(t(), c, "9H 9D*");
    auto found = hint();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->source, t().table2.get());
    EXPECT_EQ(found->target, t().table6.get());

    // Column 2 is all one run from its king down, so moving it would only swap one empty column
    // for another. The single king above is suggested all the same.
    setColumn(t(), 2, "KS* QH* JC*");
    EXPECT_FALSE(hint()) << "a run filling its whole column gains nothing on an empty column";
}

TEST_F(TableTest, AHintIsAnimatedAsAHintAndChangesNothing) {
    setColumn(t(), 3, "AH*");
    h.dispatch(GameEvent(GameEvent::HINT));
    ASSERT_EQ(h.animator.hints.size(), 1u);
    EXPECT_EQ(h.animator.hints[0]->type, "hint");
    EXPECT_EQ(describe(*t().table3.get()), "AH*");
    // This is the sound of a hint that found a move; a hint without one plays
    // MAGIC_JOKER_HIGHLIGHT, as the next test shows.
    EXPECT_EQ(h.sounds(), std::vector<std::string>{Sounds::OUT_OF_MOVES});
    // Hints are kept apart from move requests and wait for the test even in Immediate mode, so
    // HINT_COMPLETE comes only after this call.
    h.animator.hints[0]->complete();
    EXPECT_EQ(h.recorded(GameEvent::HINT_COMPLETE).size(), 1u);
}

TEST_F(TableTest, WithoutAnyMoveTheHintPointsAtTheJoker) {
    // A lone 9 has no move here: only a king may go to an empty column and the foundations want an
    // ace.
    setColumn(t(), 1, "9S*");
    h.dispatch(GameEvent(GameEvent::HINT));
    EXPECT_EQ(h.recorded(GameEvent::JOKER_HINT).size(), 1u);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{Sounds::MAGIC_JOKER_HIGHLIGHT});
}

TEST_F(TableTest, TheHintIsSilentInTheTutorialDuringAJokerAndDuringACountdown) {
    // The ace would give a hint on any normal table, so silence can only come from the state set
    // below. Each flag is cleared before the next is set, so the three causes are tested one at a
    // time.
    setColumn(t(), 3, "AH*");
    h.model.tutorialGameInProgress = true;
    h.dispatch(GameEvent(GameEvent::HINT));
    h.model.tutorialGameInProgress = false;
    h.model.magicJokerInProgress = true;
    h.dispatch(GameEvent(GameEvent::HINT));
    h.model.magicJokerInProgress = false;
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue queue(clock);
    h.model.countdownTimer = std::make_shared<platform::runtime::Timer>(queue, 1000);
    h.dispatch(GameEvent(GameEvent::HINT));
    EXPECT_TRUE(h.animator.hints.empty());
    EXPECT_TRUE(h.recordedTypes().empty());
}

TEST_F(TableTest, TheStockLookAheadStepsByTheDrawCount) {
    setStock(t(), "2C 3C 4C 5C 6C");
    // Each step goes back two places and wraps round the five cards: 0, then -2 which is 3, then
    // 1, then -1 which is 4, then 2, then 0. The start comes up again at the end, giving six
    // entries for five cards.
    auto candidates = HintRules::stockCandidates(t());
    std::vector<int> values;
    for (const auto& card : candidates)
        values.push_back(card->value.get());
    // s0, s3, s1, s4, s2, s0
    EXPECT_EQ(values, (std::vector<int>{2, 5, 3, 6, 4, 2}));
}

TEST_F(TableTest, AStockCardIsHintedFromTheStock) {
    // In the order of the test above, index 0 (9D) is followed by 0 - 2 + 4 = 2, the ace. The 9D
    // has no place to go, so the ace must be the card found.
    setStock(t(), "9D 8D AD 7D");
    auto found = hint();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->source, t().hiddenCardsDeck.get());
    EXPECT_EQ(found->cards.front()->value.get(), 14);
}

TEST_F(TableTest, ADeepWasteCardForAFoundationMeansNotStuck) {
    setFoundation(t(), 4, "AC*");
    // Only 2C fits anywhere, on the ace of foundation 4, and it lies under two other cards. A
    // check that looked at the top of the waste alone would call this table stuck.
    setWaste(t(), "2C* 9H* 9D*");
    setColumn(t(), 1, "9S*");
    h.dispatch(GameEvent(GameEvent::CHECK_FOR_LOSE));
    EXPECT_FALSE(h.model.noMoreMoves.get());
}

TEST_F(TableTest, TwoStuckChecksInARowPlayTheSoundOnce) {
    setColumn(t(), 1, "9S*");
    h.dispatch(GameEvent(GameEvent::CHECK_FOR_LOSE));
    EXPECT_TRUE(h.model.noMoreMoves.get());
    // This flag marks only the check that first finds the player stuck. The second check clears it
    // while noMoreMoves stays true, and the sound follows the first check alone.
    EXPECT_TRUE(h.stats.is_user_stuck);
    h.dispatch(GameEvent(GameEvent::CHECK_FOR_LOSE));
    EXPECT_TRUE(h.model.noMoreMoves.get());
    EXPECT_FALSE(h.stats.is_user_stuck);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{Sounds::MAGIC_JOKER_HIGHLIGHT});
}

TEST_F(TableTest, AColumnMoveThatUncoversNothingDoesNotCount) {
    // The 9H may legally go on the 10S, but that just empties its column.
    setColumn(t(), 1, "9H*");
    setColumn(t(), 2, "10S*");
    h.dispatch(GameEvent(GameEvent::CHECK_FOR_LOSE));
    EXPECT_TRUE(h.model.noMoreMoves.get());
    // With a 3D under the 9H the same move uncovers a card and counts. The result is worked out
    // anew at each check, so noMoreMoves goes back to false.
    setColumn(t(), 1, "3D 9H*");
    h.dispatch(GameEvent(GameEvent::CHECK_FOR_LOSE));
    EXPECT_FALSE(h.model.noMoreMoves.get());
}

TEST_F(TableTest, TheLastCardAnnouncesTheWinThirtySevenFramesLater) {
    // Filling up to 13 gives ace to king, 13 cards on each foundation and 52 in all.
    for (int f = 1; f <= 4; ++f)
        fillFoundation(t(), f, 13);
    h.model.isPlaying = true;
    h.dispatch(GameEvent(GameEvent::CHECK_FOR_VICTORY));
    EXPECT_TRUE(h.model.victory.get());
    EXPECT_FALSE(h.model.isPlaying.get());
    EXPECT_TRUE(h.stats.completed);
    // Stopping one frame short and then adding one pins the delay to exactly 37 frames. The
    // victory flag, by contrast, is set at once.
    h.calls.advanceFrames(36);
    EXPECT_TRUE(h.recorded(WorldEvent::PLAYER_WIN).empty());
    h.calls.advanceFrames(1);
    EXPECT_EQ(h.recorded(WorldEvent::PLAYER_WIN).size(), 1u);
}

TEST_F(TableTest, NoWinIsAnnouncedOnceTheOpponentHasWon) {
    for (int f = 1; f <= 4; ++f)
        fillFoundation(t(), f, 13);
    h.model.opponentWon = true;
    h.dispatch(GameEvent(GameEvent::CHECK_FOR_VICTORY));
    // Well past the 37 frames of a normal win, so a late announcement would be caught too.
    h.calls.advanceFrames(100);
    EXPECT_FALSE(h.model.victory.get());
    EXPECT_TRUE(h.recorded(WorldEvent::PLAYER_WIN).empty());
}

TEST_F(TableTest, TheTutorialCountsTheCompletedFunnelStep) {
    for (int f = 1; f <= 4; ++f)
        fillFoundation(t(), f, 13);
    h.model.tutorialGameInProgress = true;
    h.dispatch(GameEvent(GameEvent::CHECK_FOR_VICTORY));
    EXPECT_EQ(h.stats.funnel, std::vector<std::string>{"solitaire_complete"});
}

TEST_F(TableTest, AJokerCardNoFoundationTakesLandsFaceUpOnTheWasteAsABarrier) {
    // The joker's card lies under a king, where no normal move can reach it, and the empty clubs
    // foundation can't take a 5.
    setColumn(t(), 3, "9D 5C KH*");
    auto card = t().table3.get()->cards[1];
    h.dispatch(GameEvent(GameEvent::PRESERVE_UNDO));  // a normal step before the joker
    ASSERT_EQ(h.model.undo.size(), 2u);
    h.dispatch(GameEvent(GameEvent::MAGIC_JOKER_BOOSTER,
                         frame::core::events::MagicJokerData{card, t().table3.get()}));
    EXPECT_EQ(describe(*t().waste.get()), "5C*");
    EXPECT_EQ(describe(*t().table3.get()), "9D KH*") << "the cards above it stay";
    EXPECT_FALSE(h.model.undoEnabled.get()) << "the joker's step is a barrier";
    // The flag on an entry reads opposite to undoEnabled: true marks the joker's barrier, and
    // while such an entry is newest the player can't undo. A normal entry has false here.
    EXPECT_TRUE(h.model.undo.items().back()->enabled);
    EXPECT_FALSE(h.model.magicJokerInProgress.get());
    EXPECT_FALSE(h.model.magicJokerActive.get());
    EXPECT_EQ(h.stats.user_joker_count, 1);
    EXPECT_EQ(h.stats.jokerUses, 1);
    auto moves = h.recorded(WorldEvent::SEND_MOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(moves[0]->dataAs<frame::core::events::SendMoveData>()->joker);
    auto turns = h.recorded(WorldEvent::TURN_CARDS);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_TRUE(turns[0]->dataAs<frame::core::events::TurnCardsData>()->joker);

    // One further move, then one undo: back to the joker's state, no further.
    setColumn(t(), 5, "AS*");
    // Without auto-play the double click makes one move and adds one step, so a single undo has
    // exactly that step to take back.
    h.model.autoPlayEnabled = false;
    h.dispatch(GameEvent(GameEvent::DBL_CLICK_CARD, engine::table::DeckPtr(t().table5.get())));
    EXPECT_TRUE(h.model.undoEnabled.get());
    h.dispatch(WorldEvent(WorldEvent::UNDO));
    EXPECT_FALSE(h.model.undoEnabled.get());
    EXPECT_EQ(describe(*t().waste.get()), "5C*");
}

TEST_F(TableTest, AJokerWhoseAutoPlayMovesCardsAddsANormalStep) {
    // The joker takes the AH from below and leaves the AS on top of the column, where auto-play
    // can pick it up.
    setColumn(t(), 3, "AH AS*");
    // Puts the player behind on points, which is what user_joker_count_behind counts.
    h.model.opponentScore = 50;
    auto card = t().table3.get()->cards[0];
    h.dispatch(GameEvent(GameEvent::MAGIC_JOKER_BOOSTER,
                         frame::core::events::MagicJokerData{card, t().table3.get()}));
    EXPECT_EQ(describe(*t().foundation3.get()), "AH*");
    EXPECT_EQ(describe(*t().foundation1.get()), "AS*") << "auto-play after the joker";
    // At least the deal's step, the joker's barrier and the normal step for the auto-played ace.
    // As the normal step is the newest, undo is possible again.
    ASSERT_GE(h.model.undo.size(), 3u);
    EXPECT_TRUE(h.model.undo.items()[h.model.undo.size() - 2]->enabled);
    EXPECT_FALSE(h.model.undo.items().back()->enabled);
    EXPECT_TRUE(h.model.undoEnabled.get());
    EXPECT_EQ(h.stats.user_joker_count_behind, 1);
    auto points = h.recorded(WorldEvent::UPDATE_POINTS);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points[0]->dataAs<frame::core::events::UpdatePointsData>()->card, card)
        << "the joker reports its points before the card moves";
}

TEST_F(TableTest, AJokerCompletingTheLastFoundationReportsTheCardAlreadyPlaced) {
    for (int f = 1; f <= 3; ++f)
        fillFoundation(t(), f, 13);
    // Stops at the queen, 12 cards, so the KC is the last card missing on the whole table.
    fillFoundation(t(), 4, 12);
    setColumn(t(), 2, "KC");
    auto card = t().table2.get()->cards[0];
    std::size_t atReport = 0;
    // The count has to be read while SEND_MOVE is being dispatched, because looking afterwards
    // would show 13 in either order. It starts at 0, so a missing event fails too. The
    // subscription is held in a variable to keep the listener in place.
    auto watch = h.dispatcher.listen(WorldEvent::SEND_MOVE, [&](platform::mvc::Event&) {
        atReport = t().foundation4.get()->numCards();
    });
    h.dispatch(GameEvent(GameEvent::MAGIC_JOKER_BOOSTER,
                         frame::core::events::MagicJokerData{card, t().table2.get()}));
    EXPECT_EQ(atReport, 13u);
    EXPECT_TRUE(h.model.victory.get());
}

TEST_F(TableTest, AJokerWhoseScreenClosedDoesNotMoveItsCard) {
    setColumn(t(), 3, "9D 5C KH*");
    auto card = t().table3.get()->cards[1];
    // With the screen closed the joker stops before the card leaves its column. The flag that
    // stays set also keeps hints silent, as the tutorial and countdown test shows.
    h.screen.open = false;
    h.dispatch(GameEvent(GameEvent::MAGIC_JOKER_BOOSTER,
                         frame::core::events::MagicJokerData{card, t().table3.get()}));
    EXPECT_EQ(t().table3.get()->numCards(), 3u);
    EXPECT_TRUE(h.model.magicJokerInProgress.get()) << "stays set until the next reset";
}

namespace {

// Points of a joker card are counted when it lands on its foundation: one
// that its foundation refuses by then (its top card was taken back during
// the animation) goes to the waste and earns nothing.
TEST_F(TableTest, AJokerCardScoresOnlyWhenItLandsOnItsFoundation) {
    std::map<std::string, double> base;
    for (int v = 2; v <= 14; ++v) {
        base[std::to_string(v)] = 10;
    }
    h.model.basePoints = base;
    // With auto-play off only the joker's card can score, so the total is 10 or 0 and belongs to
    // that card alone.
    h.model.autoPlayEnabled = false;
    // The foundation and waste texts are the decks expected after landing, not the starting
    // layout, which is the same for both cases.
    struct Case {
        const char* name;
        bool foundationChanges;
        const char* foundation;
        const char* waste;
        std::int32_t score;
    };
    for (const Case& c : {Case{"the foundation still takes it", false, "AH* 2H* 3H*", "-", 10},
                          Case{"the foundation refuses it", true, "AH*", "3H*", 0}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one harness, so the table, score and recorded events must be set back
        // before each of them.
        h.dealNoSend(1);
        for (int column = 1; column <= 7; ++column)
            setColumn(t(), column, "-");
        for (int f = 1; f <= 4; ++f)
            setFoundation(t(), f, "-");
        setStock(t(), "-");
        setWaste(t(), "-");
        setFoundation(t(), 3, "AH* 2H*");
        setColumn(t(), 4, "3H KC*");
        h.model.playerScore = 0;
        h.clearRecorded();
        // Holds the request back, so the joker's card is still on its way while the test changes
        // the foundation.
        h.animator.mode = RecordingAnimator::Mode::Manual;
        auto card = t().table4.get()->cards[0];
        h.dispatch(GameEvent(GameEvent::MAGIC_JOKER_BOOSTER,
                             frame::core::events::MagicJokerData{card, t().table4.get()}));
        ASSERT_EQ(h.animator.waiting(), 1u) << "the joker's card is not on its way";
        EXPECT_EQ(h.animator.requests.back()->deck2, t().foundation3.get())
            << "the joker's card does not fly to its foundation";
        if (c.foundationChanges) {
            // Taking the 2H away leaves only the AH, which can't take a 3H, so the card has to go
            // to the waste.
            t().foundation3.get()->removeLastCards(1);
        }
        // Set back before completing, so that any request raised by the landing is finished at
        // once instead of waiting.
        h.animator.mode = RecordingAnimator::Mode::Immediate;
        ASSERT_TRUE(h.animator.completeNext());

        EXPECT_EQ(describe(*t().foundation3.get()), c.foundation);
        EXPECT_EQ(describe(*t().waste.get()), c.waste);
        EXPECT_EQ(h.model.playerScore.get(), c.score);
        const auto points = h.recorded(WorldEvent::UPDATE_POINTS);
        EXPECT_EQ(points.size(), c.foundationChanges ? 0u : 1u);
        const auto moves = h.recorded(WorldEvent::SEND_MOVE);
        ASSERT_EQ(moves.size(), 1u);
        const auto* move = moves[0]->dataAs<frame::core::events::SendMoveData>();
        // The waste and foundation pointers are of different types, so both are turned into
        // DeckPtr to give the conditional a single type.
        const engine::table::DeckPtr landed = c.foundationChanges
                                                  ? engine::table::DeckPtr(t().waste.get())
                                                  : engine::table::DeckPtr(t().foundation3.get());
        EXPECT_EQ(move->target, landed)
            << "the move reports another deck than where the card landed";
        // The joker must end in both cases; if the flag stayed set after a refused card, later
        // hints would be silenced.
        EXPECT_FALSE(h.model.magicJokerInProgress.get());
    }
}

}  // namespace
