/*
 * Checks the controls around a running game: the End, Joker and Undo buttons, the idle hint, the
 * countdown box, the score texts, the shuffle indicator and the teardown. Tests put a
 * TableControlsView on the stage over a GPU host, write to the shared game model or dispatch
 * events, and then read the GPU view or the events caught by record(). Delays pass through run(),
 * while the hint count is driven by writing currentServerTime. Values needed at start-up, such as
 * the bot chat period, are set before build(). The static period, percentage and frame helpers are
 * tested without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/runtime/Timer.h"
#include "screens/game/controls/GpuGameEndTimer.h"
#include "screens/game/controls/GpuShuffleClip.h"
#include "screens/game/controls/GpuTableControlsView.h"
#include "screens/game/controls/TableControlsView.h"
#include "ui/controls/GpuButton.h"

namespace {

using frame::core::events::WorldEvent;
using screens::game::controls::GpuGameEndTimer;
using screens::game::controls::GpuShuffleClip;
using screens::game::controls::GpuTableControlsView;
using screens::game::controls::TableControlsView;

// The controls on the stage over a GPU host on the GPU root.
class TableControlsTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        gametest::GameFixture::SetUp();
        host = platform::gpu::Container::create("game");
        gpuRoot->addChild(host);
    }
    void TearDown() override {
        // A test may have removed the controls itself, so the parent is checked first. The
        // reference is dropped before the base teardown because the controls were built on the
        // fixture's services.
        if (controls && controls->parent() != nullptr) {
            controls->removeFromParent();
        }
        controls.reset();
        gametest::GameFixture::TearDown();
    }
    TableControlsView& build(bool bonus = false) {
        controls = std::make_shared<TableControlsView>(*host, *services, bonus);
        stage.addChild(controls);
        return *controls;
    }
    // Needs build() first, since neither pointer is checked. It must not be used once teardown has
    // finished, because controls->view() is null from then on.
    GpuTableControlsView& view() { return *controls->view(); }
    frame::models::GameModel& model() { return *core->gameModel(); }

    std::shared_ptr<platform::gpu::Container> host;
    std::shared_ptr<TableControlsView> controls;
};

TEST_F(TableControlsTest, TheEndButtonWaitsSixSecondsAndNeverComesBackOnceTheGameIsEnded) {
    build();
    ASSERT_NE(view().endButton(), nullptr) << "the frame was not built on the stage";
    run(5.5);
    EXPECT_FALSE(view().endButton()->enable()) << "End is on before 6 s";
    // The total is now 5.5 + 1.6 = 7.1 s, which leaves about a second of slack after the
    // six-second wait.
    run(1.6);
    EXPECT_TRUE(view().endButton()->enable()) << "End is still off after 7 s";

    auto& given = record(WorldEvent::PLAYER_GIVE_UP);
    controls->endGame();
    EXPECT_EQ(given.size(), 1u);
    // Waits long enough for a late timer to show itself if it would switch the buttons on again
    // after the end.
    run(3);
    EXPECT_FALSE(view().endButton()->enable());
    EXPECT_FALSE(view().jokerButton()->enable());
    EXPECT_FALSE(view().endButton()->touchable());
    ASSERT_NE(view().endGameTimer(), nullptr) << "ending shows the countdown box";
    EXPECT_EQ(view().endGameTimer()->type(), GpuGameEndTimer::PLAYER);
    EXPECT_EQ(view().endGameTimer()->timeText()->text(), "01:01");
}

// On this test's time line a press at 0 s is ignored, one at 2.1 s counts, and one at 3.1 s is
// ignored because just one second has passed since the last that counted.
TEST_F(TableControlsTest, AJokerPressWithinTwoSecondsOfTheLastDoesNothing) {
    build();
    auto& jokers = record(WorldEvent::USE_MAGIC_JOKER);
    // viewCtrlClick() is called directly, past the button, so this tests the guard in the controls
    // and not the button's disabled state.
    controls->viewCtrlClick(TableControlsView::CLICK_JOKER);
    EXPECT_TRUE(jokers.empty()) << "a press in the first 2 s after start-up counted";
    run(2.1);
    EXPECT_TRUE(view().jokerButton()->enable());
    controls->viewCtrlClick(TableControlsView::CLICK_JOKER);
    EXPECT_EQ(jokers.size(), 1u);
    EXPECT_FALSE(view().jokerButton()->enable()) << "the button stays on right after a press";
    run(1);
    controls->viewCtrlClick(TableControlsView::CLICK_JOKER);
    EXPECT_EQ(jokers.size(), 1u) << "a second press within 2 s counted";
}

TEST_F(TableControlsTest, UndoNeedsTwoSnapshotsAndEveryPressWaitsForTheControls) {
    model().undoEnabled = true;
    // Null snapshots are enough here, because the test depends on how many there are and not on
    // their content.
    model().undo.push_back(nullptr);
    build();
    EXPECT_FALSE(view().undoButton()->enable()) << "Undo is on with one snapshot";
    model().undo.push_back(nullptr);
    // The new snapshot is given 1.1 s to show on the button, whereas the gameControlsEnabled
    // changes below are checked with no wait at all.
    run(1.1);
    EXPECT_TRUE(view().undoButton()->enable());

    auto& undos = record(WorldEvent::UNDO);
    model().gameControlsEnabled = false;
    EXPECT_FALSE(view().undoButton()->enable());
    controls->viewCtrlClick(TableControlsView::CLICK_UNDO);
    EXPECT_TRUE(undos.empty()) << "a press counted during the player's countdown";
    model().gameControlsEnabled = true;
    controls->viewCtrlClick(TableControlsView::CLICK_UNDO);
    EXPECT_EQ(undos.size(), 1u);
}

// Each new currentServerTime is one tick. Starting from 3, tick 100 is skipped because of the
// drag, 101 leaves 2, 102 leaves 1, and 103 reaches 0, which sends the hint and sets the count
// back to HINT_TIME.
TEST_F(TableControlsTest, TheIdleHintComesOnTheTickThatReachesZeroAndNotWhileDragging) {
    build();
    auto& hints = record(frame::core::events::GameEvent::HINT);
    model().hintCountdown = 3;
    tables.dragging = true;
    model().currentServerTime = 100;
    EXPECT_EQ(model().hintCountdown.get(), 3) << "a tick while dragging counted";
    tables.dragging = false;
    model().currentServerTime = 101;
    model().currentServerTime = 102;
    EXPECT_TRUE(hints.empty());
    model().currentServerTime = 103;
    EXPECT_EQ(hints.size(), 1u);
    EXPECT_EQ(model().hintCountdown.get(), frame::models::GameModel::HINT_TIME);
}

// The side follows the score: 10 to 20 gives OPPONENT, 30 to 20 gives PLAYER, and 30 to 30 keeps
// the side shown before. The position is set when the box first appears and stays the same when
// the side changes.
TEST_F(TableControlsTest, TheCountdownBoxFollowsTheLeaderAndKeepsItsFirstPlace) {
    build();
    model().playerScore = 10;
    model().opponentScore = 20;
    WorldEvent ended(WorldEvent::OPPONENT_END_GAME);
    core->dispatchEvent(ended);
    GpuGameEndTimer* box = view().endGameTimer();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->x(), 519);
    EXPECT_EQ(box->y(), -5);
    EXPECT_EQ(box->titleText()->key(), "opponent_give_up_title");
    model().countdown = 60;
    EXPECT_EQ(box->timeText()->text(), "01:00");
    EXPECT_EQ(box->type(), GpuGameEndTimer::OPPONENT);

    model().playerScore = 30;
    // A new countdown value is written after each score change before the box is read, so the test
    // does not settle whether a score alone switches the side.
    model().countdown = 59;
    EXPECT_EQ(box->type(), GpuGameEndTimer::PLAYER) << "the lead changed, the side did not";
    EXPECT_EQ(box->emoticonFrame(), 0);
    EXPECT_EQ(box->timeText()->color(), GpuGameEndTimer::PLAYER_TIME_COLOR);
    EXPECT_EQ(box->titleText()->key(), "opponent_give_up_title_lost");
    EXPECT_EQ(box->bodyText()->key(), "opponent_give_up_body_lost");
    EXPECT_EQ(box->x(), 519) << "the box moved";

    model().opponentScore = 30;
    model().countdown = 58;
    EXPECT_EQ(box->type(), GpuGameEndTimer::PLAYER) << "equal scores changed the side";
    model().countdown = 0;
    EXPECT_FALSE(box->visible()) << "a count at 0 leaves the box up";

    // An opponent's end while its countdown exists does not touch the box.
    WorldEvent again(WorldEvent::OPPONENT_GIVE_UP);
    model().countdown = 5;
    core->dispatchEvent(again);
    EXPECT_EQ(box->type(), GpuGameEndTimer::PLAYER);
}

// The score text rests at scale 0.8. Going up to 15 lifts it above that within 0.1 s, and it is
// back a second later; going down to 5 changes the text but not the scale.
TEST_F(TableControlsTest, ScoresPopOnlyWhenTheyRise) {
    build();
    model().playerScore = 15;
    run(0.1);
    EXPECT_GT(view().playerScoreText()->scaleX(), 0.8f) << "a rising score did not pop";
    run(1);
    EXPECT_FLOAT_EQ(view().playerScoreText()->scaleX(), 0.8f);
    model().playerScore = 5;
    run(0.1);
    EXPECT_FLOAT_EQ(view().playerScoreText()->scaleX(), 0.8f)
        << "an undo that lowers the score popped";
    EXPECT_EQ(view().playerScoreText()->text(), "5");
    EXPECT_EQ(view().playerNameText()->text(), "Alice") << "the name is cut at the first blank";
    EXPECT_EQ(view().opponentNameText()->text(), "Bob");
}

TEST_F(TableControlsTest, TheShuffleComesEveryThirtySecondsUntilACountdownExists) {
    build();
    ASSERT_NE(view().shuffleClip(), nullptr);
    EXPECT_TRUE(controls->hasShufflePending());
    // The extra 0.6 s gives the indicator time to fade in after the 30 s wait, and the 0.9 limit
    // below allows for a fade that is not quite finished.
    run(30.6);
    EXPECT_GT(view().shuffleClip()->alpha(), 0.9f) << "the indicator did not come up after 30 s";
    // Storing a timer in the model is enough to cancel the pending shuffle at once; no event is
    // sent.
    model().countdownTimer = std::make_shared<platform::runtime::Timer>(timers, 1000);
    EXPECT_FALSE(controls->hasShufflePending()) << "a countdown left the shuffle scheduled";
}

// The transparent indicator keeps its swap loop's time without tweens, so an
// idle table needs no frames for it; shown, its cards move again.
TEST_F(TableControlsTest, TheTransparentShuffleIndicatorMovesNoCardsAndNeedsNoFrames) {
    build();
    auto* clip = view().shuffleClip();
    ASSERT_NE(clip, nullptr);
    // Covers 4 s in steps of 0.1 s and checks after each one, so a tween or card shift that starts
    // and ends in between is more likely to be noticed.
    for (int step = 0; step < 40; ++step) {
        run(0.1);
        ASSERT_FALSE(tweens.needsFrames()) << "a tween needs frames " << (step + 1) * 0.1
                                           << " s into the transparent indicator's swaps";
        ASSERT_FLOAT_EQ(clip->cardRight()->x(), GpuShuffleClip::RIGHT_X);
    }
    clip->setAlpha(1);
    bool moved = false;
    // The swap loop may be at a different point when the clip is shown, so the test polls for up
    // to 3 s and stops at the first move to the left.
    for (int step = 0; step < 30 && !moved; ++step) {
        run(0.1);
        moved = clip->cardRight()->x() < GpuShuffleClip::RIGHT_X;
    }
    EXPECT_TRUE(moved) << "the shown indicator's cards never swapped";
}

// Configuration values that would make a timer fire every frame start none.
TEST(TableControlsRules, BadPeriodsStartNoTimerAndAZeroDivisorGivesNoPercent) {
    // The arguments act as lower bound, upper bound and a fraction between them: 10 + (20 - 10) *
    // 0.5 = 15. Equal bounds are valid, but zero, reversed or NaN bounds give no delay.
    EXPECT_EQ(TableControlsView::shuffleDelay(30, 30, 0.5), std::optional<double>(30));
    EXPECT_EQ(TableControlsView::shuffleDelay(10, 20, 0.5), std::optional<double>(15));
    EXPECT_EQ(TableControlsView::shuffleDelay(0, 0, 0.5), std::nullopt);
    EXPECT_EQ(TableControlsView::shuffleDelay(30, 10, 0.5), std::nullopt);
    EXPECT_EQ(TableControlsView::shuffleDelay(std::nan(""), 10, 0.5), std::nullopt);
    EXPECT_EQ(TableControlsView::botChatPeriodMs(0), std::nullopt);
    EXPECT_EQ(TableControlsView::botChatPeriodMs(-3), std::nullopt);
    EXPECT_EQ(TableControlsView::botChatPeriodMs(std::nan("")), std::nullopt);
    // Seconds become milliseconds, so 2.5 gives 2500.
    EXPECT_EQ(TableControlsView::botChatPeriodMs(2.5), std::optional<std::int64_t>(2500));
    EXPECT_EQ(TableControlsView::bonusPercent(50, 0), 0);
    EXPECT_EQ(TableControlsView::bonusPercent(50, 200), 25);
    // The number after the letter becomes a zero-based frame: "s3" gives 2, "s9" is held at the
    // last of five frames, 4, and a name without a number gives 0.
    EXPECT_EQ(screens::game::controls::GpuShuffleClip::backFrame("s3", 5), 2u);
    EXPECT_EQ(screens::game::controls::GpuShuffleClip::backFrame("s9", 5), 4u)
        << "a saloon past the last back is not clamped";
    EXPECT_EQ(screens::game::controls::GpuShuffleClip::backFrame("x", 5), 0u);
}

TEST_F(TableControlsTest, ATournamentWithAZeroBotChatPeriodRunsNoBotChatTimer) {
    model().tournament = std::make_shared<frame::vos::TournamentVO>();
    // The period is in place before build(). Zero converts to no period, so even a tournament
    // starts no timer.
    model().botChatPeriod = 0;
    build();
    EXPECT_FALSE(controls->hasBotChatTimer());
}

TEST_F(TableControlsTest, AServerCancelClosesTheGameAndOpensTheLobby) {
    build();
    // Both record() calls fill the same list, which lets the test check the order: the panel is
    // removed before the game data is destroyed.
    record(frame::core::events::UIEvent::REMOVE_PANEL);
    auto& seen = record(WorldEvent::DESTROY_GAME_DATA);
    model().gameCancelled = true;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], frame::core::events::UIEvent::REMOVE_PANEL);
    EXPECT_EQ(seen[1], WorldEvent::DESTROY_GAME_DATA);
    // The controls clear the flag themselves while handling the cancel.
    EXPECT_FALSE(model().gameCancelled.get());
    EXPECT_FALSE(controls->winType().has_value());
}

TEST_F(TableControlsTest, TeardownLeavesNoTimerOrViewAndStopsWaitingForALostJoker) {
    build();
    // This flag is never cleared in the test, so teardown can finish only by running out of
    // retries.
    model().magicJokerInProgress = true;
    controls->removeFromParent();
    stage.flushDeferred();
    EXPECT_NE(controls->view(), nullptr) << "teardown did not wait for the joker move";
    // The retries are 0.1 s apart, and the extra 0.5 s is slack after the last one.
    run(TableControlsView::TEARDOWN_RETRIES * 0.1 + 0.5);
    EXPECT_EQ(controls->view(), nullptr) << "teardown waits for ever on a joker move";
    EXPECT_FALSE(controls->hasShufflePending());
    EXPECT_EQ(host->numChildren(), 0u) << "the frame stayed in the game's view";
}

}  // namespace
