/*
 * Drives taps and auto-play through the game's event dispatcher on hand-laid tables, and checks
 * the resulting piles, events, sounds and animation requests. A tap picks a destination and hands
 * a request to the animator; the cards move when that request completes. The finished move reports
 * itself, asks for an undo snapshot and then for the victory and lose checks. The recording
 * animator normally completes requests at once, but in Manual mode it holds them, so a test can
 * look at the state in between.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/rules/TapMoveRules.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"

using namespace enginetest;
using frame::core::events::GameEvent;
using frame::core::events::WorldEvent;
using frame::sound::Sounds;

namespace {

// A dealt game whose table the test then lays out by hand.
class MovesTest : public ::testing::Test {
protected:
    // A real deal comes first so that the game's own state exists, then every pile is emptied for
    // the test to fill. Recording starts after that, so neither the deal nor the clearing shows up
    // in the recorded events.
    void SetUp() override {
        h.dealNoSend(1);
        auto& t = h.table();
        for (int c = 1; c <= 7; ++c)
            setColumn(t, c, "-");
        for (int f = 1; f <= 4; ++f)
            setFoundation(t, f, "-");
        setStock(t, "-");
        setWaste(t, "-");
        h.record({WorldEvent::SEND_MOVE, WorldEvent::UPDATE_POINTS, WorldEvent::TURN_CARDS,
                  GameEvent::PRESERVE_UNDO, GameEvent::CHECK_FOR_VICTORY, GameEvent::CHECK_FOR_LOSE,
                  frame::sound::ExternalSoundEvent::PLAY_SOUND});
    }
    // Columns count from 1 here but from 0 in the model. `cardIndex` counts from the bottom, so 1
    // in "9C 8H* 7S* 6H*" is the eight. With a negative index no card is marked as current, as for
    // a tap on a column's single card. `none` is the callback for a tap that finds no destination.
    void tap(int column, int cardIndex = -1, std::function<void()> none = {}) {
        auto deck = h.table().column(static_cast<std::size_t>(column - 1)).get();
        deck->currentCard =
            cardIndex < 0 ? nullptr : deck->cards[static_cast<std::size_t>(cardIndex)];
        h.dispatch(GameEvent(GameEvent::DBL_CLICK_CARD, engine::table::DeckPtr(deck), none));
    }
    engine::table::TableModel& t() { return h.table(); }
    EngineHarness h;
};

}  // namespace

// A foundation comes before a run: the tap is on the eight, but the six of hearts at the end of
// the run fits the hearts pile, which ends at five.
TEST_F(MovesTest, TappingDeepInARunSendsTheTopCardToItsFoundationFirst) {
    // Foundation 3 is hearts up to five.
    fillFoundation(t(), 3, 5);
    setColumn(t(), 2, "9C 8H* 7S* 6H*");
    tap(2, 1);
    EXPECT_EQ(describe(*t().table2.get()), "9C 8H* 7S*") << "the six goes up alone, not the run";
    EXPECT_EQ(t().foundation3.get()->getLastCard()->value.get(), 6);
    auto moves = h.recorded(WorldEvent::SEND_MOVE);
    ASSERT_FALSE(moves.empty());
    // The first report must carry one card, which shows that the run was not sent along with the
    // six.
    EXPECT_EQ(moves[0]->dataAs<frame::core::events::SendMoveData>()->cards.size(), 1u);
    ASSERT_EQ(h.recorded(WorldEvent::UPDATE_POINTS).size(), 1u);
    EXPECT_EQ(h.sounds().front(), Sounds::CARD_CLICK);
    EXPECT_EQ(h.sounds()[1], Sounds::CARD_TO_FOUNDATION);
}

// Columns 4 and 5 are both empty, and the lower number wins. The other columns hold cards that
// cannot take the king. Foundation 2 is empty, so the jack of diamonds has nowhere to go and the
// run of three moves whole.
TEST_F(MovesTest, AKingRunGoesToTheFirstEmptyColumnSkippingItsOwn) {
    setColumn(t(), 1, "2D*");
    setColumn(t(), 3, "5C KH* QS* JD*");
    setColumn(t(), 4, "-");
    setColumn(t(), 5, "-");
    setColumn(t(), 2, "3S*");
    setColumn(t(), 6, "4S*");
    setColumn(t(), 7, "6S*");
    tap(3, 1);
    EXPECT_EQ(describe(*t().table4.get()), "KH* QS* JD*");
    EXPECT_EQ(describe(*t().table3.get()), "5C*") << "auto-play turns the uncovered card";
    auto moves = h.recorded(WorldEvent::SEND_MOVE);
    ASSERT_FALSE(moves.empty());
    const auto* move = moves[0]->dataAs<frame::core::events::SendMoveData>();
    EXPECT_EQ(move->cards.size(), 3u);
    EXPECT_EQ(move->target, t().table4.get());
}

// The same tap on the same column as in the king test above, but with diamonds built up to ten the
// jack becomes playable, and the king and queen stay behind.
TEST_F(MovesTest, AKingRunWhoseJackFitsAFoundationSendsTheJackAlone) {
    // Foundation 2 is diamonds up to ten.
    fillFoundation(t(), 2, 10);
    setColumn(t(), 3, "5C KH* QS* JD*");
    tap(3, 1);
    EXPECT_EQ(t().foundation2.get()->getLastCard()->value.get(), 11);
    EXPECT_EQ(describe(*t().table3.get()), "5C KH* QS*");
}

// The seven of diamonds cannot start an empty foundation, so it goes on the black eight in column
// 5. Moving between the waste and a column earns nothing, hence no points event.
TEST_F(MovesTest, WasteTopTriesFoundationsThenColumns) {
    setWaste(t(), "9S* 7D*");
    setColumn(t(), 5, "8S*");
    h.dispatch(GameEvent(GameEvent::DBL_CLICK_CARD, engine::table::DeckPtr(t().waste.get())));
    EXPECT_EQ(describe(*t().table5.get()), "8S* 7D*");
    EXPECT_EQ(describe(*t().waste.get()), "9S*");
    EXPECT_TRUE(h.recorded(WorldEvent::UPDATE_POINTS).empty());
}

// The other columns are empty, but a nine may not open one as a king may, and the spades pile
// still waits for its ace. The callback is then the tap's sole effect.
TEST_F(MovesTest, NoDestinationRunsTheCallbackAndNothingElse) {
    setColumn(t(), 1, "9S*");
    bool called = false;
    tap(1, 0, [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(h.recordedTypes().empty()) << "no move, sound or snapshot without a destination";
    EXPECT_TRUE(h.animator.requests.empty());
}

TEST_F(MovesTest, AMoveEndsWithItsReportThenUndoStepThenBothChecks) {
    setColumn(t(), 1, "AS*");
    tap(1);
    const auto types = h.recordedTypes();
    // Gives the position of the first event of a type, so later repeats of that type do not
    // disturb the order checked below.
    auto at = [&](const std::string& type) {
        return std::find(types.begin(), types.end(), type) - types.begin();
    };
    EXPECT_LT(at(WorldEvent::UPDATE_POINTS), at(WorldEvent::SEND_MOVE));
    EXPECT_LT(at(WorldEvent::SEND_MOVE), at(GameEvent::PRESERVE_UNDO));
    EXPECT_LT(at(GameEvent::PRESERVE_UNDO), at(GameEvent::CHECK_FOR_VICTORY));
    EXPECT_LT(at(GameEvent::CHECK_FOR_VICTORY), at(GameEvent::CHECK_FOR_LOSE));
}

TEST_F(MovesTest, TheMoveIsAppliedOnlyWhenItsAnimationEnds) {
    setColumn(t(), 1, "AS*");
    // Manual mode holds the request, which splits the tap into choosing the move and applying it.
    h.animator.mode = RecordingAnimator::Mode::Manual;
    tap(1);
    EXPECT_EQ(describe(*t().table1.get()), "AS*") << "decks keep the state before the move";
    ASSERT_EQ(h.animator.waiting(), 1u);
    h.animator.completeAll();
    EXPECT_EQ(t().foundation1.get()->numCards(), 1u);
}

// The table has one slot for the current transition, and the second tap overwrites it. Each
// completion must therefore work on the request it belongs to; reading the slot would move the ace
// of diamonds when the first animation ends.
TEST_F(MovesTest, AnAnimationAppliesItsOwnRequestNotTheOneInTheSlot) {
    setColumn(t(), 1, "AS*");
    setColumn(t(), 2, "AD*");
    h.animator.mode = RecordingAnimator::Mode::Manual;
    tap(1);
    // Kept here because the second tap puts another request in the table's slot.
    auto first = h.animator.requests.back();
    // Another request takes the slot before the first animation ends.
    tap(2);
    ASSERT_NE(t().automaticTransition.get(), first);
    first->complete();
    EXPECT_EQ(describe(*t().foundation1.get()), "AS*");
    EXPECT_EQ(describe(*t().table2.get()), "AD*") << "the second move waits for its own end";
    EXPECT_TRUE(t().foundation2.get()->empty());
}

// Completing a request again must have no effect, otherwise the move would be reported to the
// opponent twice.
TEST_F(MovesTest, AnAnimationThatEndsTwiceMovesOnce) {
    setColumn(t(), 1, "AS* -");
    h.animator.mode = RecordingAnimator::Mode::Manual;
    tap(1);
    auto request = h.animator.requests.back();
    request->complete();
    request->complete();
    EXPECT_EQ(h.recorded(WorldEvent::SEND_MOVE).size(), 1u);
}

// The switch governs sending cards to the foundations, not turning them. Both hidden tops, in
// columns 2 and 6, are turned in one run, and each turn has its own flip animation and its own
// TURN_CARDS event.
TEST_F(MovesTest, AutoPlayWithTheSwitchOffTurnsEveryHiddenTopAndReportsAChange) {
    h.model.autoPlayEnabled = false;
    setColumn(t(), 2, "AS");
    setColumn(t(), 6, "5H 4C");
    // An optional tells a callback that never ran from one that ran with false.
    std::optional<bool> changed;
    h.dispatch(GameEvent(GameEvent::AUTO_PLAY,
                         frame::core::events::AutoPlayData{[&](bool c) { changed = c; }}));
    ASSERT_TRUE(changed.has_value());
    EXPECT_TRUE(*changed);
    EXPECT_EQ(describe(*t().table2.get()), "AS*") << "the ace stays: the switch is off";
    EXPECT_EQ(describe(*t().table6.get()), "5H 4C*");
    ASSERT_EQ(h.animator.requests.size(), 2u) << "one flip animation per card";
    EXPECT_EQ(h.animator.requests[0]->type, "flip");
    EXPECT_EQ(h.recorded(WorldEvent::TURN_CARDS).size(), 2u);
}

// The single card is already face up and fits no foundation, so there is nothing to turn or send.
// The callback must still run, or a caller waiting for auto-play would never go on.
TEST_F(MovesTest, AutoPlayWithNothingToDoCallsBackAtOnceWithFalse) {
    setColumn(t(), 1, "9S*");
    std::optional<bool> changed;
    h.dispatch(GameEvent(GameEvent::AUTO_PLAY,
                         frame::core::events::AutoPlayData{[&](bool c) { changed = c; }}));
    ASSERT_TRUE(changed.has_value());
    EXPECT_FALSE(*changed);
}

// One AUTO_PLAY event, here without any callback data, carries on until both aces are up. The
// order of the sources shows that the waste is looked at before the columns.
TEST_F(MovesTest, AutoPlaySendsTheWasteAceBeforeAColumnAce) {
    setWaste(t(), "AH*");
    setColumn(t(), 3, "AS*");
    h.dispatch(GameEvent(GameEvent::AUTO_PLAY));
    auto moves = h.recorded(WorldEvent::SEND_MOVE);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0]->dataAs<frame::core::events::SendMoveData>()->source, t().waste.get());
    EXPECT_EQ(moves[1]->dataAs<frame::core::events::SendMoveData>()->source, t().table3.get());
    EXPECT_EQ(h.recorded(WorldEvent::UPDATE_POINTS).size(), 2u);
}

// The reset arrives while the ace's animation is still waiting. When that old request completes,
// auto-play must not carry on with the new table, and its finish callback must not run.
TEST_F(MovesTest, AutoPlayStopsWithoutFinishingWhenTheTableWasReplaced) {
    setColumn(t(), 3, "AS*");
    h.animator.mode = RecordingAnimator::Mode::Manual;
    bool finished = false;
    h.dispatch(GameEvent(GameEvent::AUTO_PLAY,
                         frame::core::events::AutoPlayData{[&](bool) { finished = true; }}));
    auto pending = h.animator.requests.back();
    h.dispatch(GameEvent(GameEvent::RESET, frame::core::events::ResetGameData{2, true, false}));
    pending->complete();
    EXPECT_FALSE(finished);
}
