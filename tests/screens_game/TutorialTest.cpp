/*
 * Plays the tutorial by sending the events that a player's moves cause and by tapping the
 * overlay's dark background, then reads the overlay's current step. The full run goes through
 * ace1, points, ace2, opponent, joker, undo and undo2, with an input block after the joker. Other
 * tests cover a refused tutor move, a teardown in the middle of that block, and the End tip on a
 * later screen. The static flags and funnel counts outlive a single test, so SetUp resets them
 * before the model is prepared and build() is called.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/table/AbstractDeck.h"
#include "engine/table/CardVO.h"
#include "engine/table/TableModel.h"
#include "frame/core/events/WorldEvent.h"
#include "screens/game/controls/GpuTableControlsView.h"
#include "screens/game/controls/TableControlsView.h"
#include "screens/game/controls/TutorialGameFlow.h"
#include "screens/game/tutorial/GpuTutorGame.h"
#include "services/stats/Funnel.h"
#include "ui/controls/GpuButton.h"

namespace {

using engine::table::CardVO;
using frame::core::events::WorldEvent;
using screens::game::controls::TableControlsView;
using screens::game::controls::TutorialGameFlow;

class TutorialTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        gametest::GameFixture::SetUp();
        TableControlsView::resetStatics();
        services::stats::Funnel::resetState();
        host = platform::gpu::Container::create("game");
        gpuRoot->addChild(host);
        // Must be set before build(): it makes the controls start the tutorial flow with its
        // overlay.
        model().tutorialGameInProgress = true;
        model().aiPaused = true;
        opponent = engine::table::TableModel::create();
        model().opponentTableModel = opponent;
    }
    void TearDown() override {
        if (controls && controls->parent() != nullptr) {
            controls->removeFromParent();
        }
        controls.reset();
        gametest::GameFixture::TearDown();
        // These tests set showEndGameTutorial, which is static, so it is reset here to keep it
        // from reaching tests that run later in the same process.
        TableControlsView::resetStatics();
    }
    // The controls join the stage before the tables are made, because both tables are created from
    // controls->view(), which is dereferenced here.
    void build() {
        controls = std::make_shared<TableControlsView>(*host, *services, false);
        stage.addChild(controls);
        controls->setOpponentTable(tables.opponentTable(*controls->view()));
        controls->setPlayerTable(tables.playerTable(*controls->view()));
    }
    void send(const char* type) {
        WorldEvent event(type);
        core->dispatchEvent(event);
    }
    screens::game::tutorial::GpuTutorGame& overlay() { return *controls->view()->tutor(); }
    frame::models::GameModel& model() { return *core->gameModel(); }
    // In these tests index 2 is the column the tutor plays from and index 9 the foundation it
    // plays to.
    engine::table::DeckPtr opponentDeck(int index) { return opponent->getDeckByIndex(index); }

    std::shared_ptr<platform::gpu::Container> host;
    std::shared_ptr<TableControlsView> controls;
    engine::table::TableModelPtr opponent;
};

TEST_F(TutorialTest, TheStepsFollowThePlayersMovesTapsAndButtons) {
    // The tutor needs this face-up ace: leaving the points step moves it from column 2 to
    // foundation 9. It is placed before build().
    opponentDeck(2)->addLast(CardVO::create(CardVO::ACE, CardVO::SPADES, true));
    build();
    ASSERT_NE(controls->view()->tutor(), nullptr) << "the tutorial game has no overlay";
    run(0.6);
    EXPECT_EQ(overlay().currentStep(), "ace1");
    EXPECT_FALSE(model().autoPlayEnabled.get());
    // A tap on the dark layer during a move step does nothing.
    tap(*overlay().background());
    EXPECT_EQ(overlay().currentStep(), "ace1");

    send(WorldEvent::SEND_MOVE);
    EXPECT_EQ(overlay().currentStep(), "points");
    EXPECT_EQ(services::stats::Funnel::count("tutorial_ace1"), 1);
    // Explanation steps such as points go on with a background tap, given here after 1.1 s, while
    // move steps go on with the event of the move.
    run(1.1);
    tap(*overlay().background());
    EXPECT_EQ(overlay().currentStep(), "ace2");
    EXPECT_EQ(opponentDeck(9)->numCards(), 1u) << "the tutor did not score its ace first";
    EXPECT_TRUE(opponentDeck(2)->empty());

    send(WorldEvent::SEND_MOVE);
    EXPECT_EQ(overlay().currentStep(), "opponent");
    run(1.1);
    tap(*overlay().background());
    EXPECT_EQ(overlay().currentStep(), "joker");
    EXPECT_TRUE(model().autoPlayEnabled.get());

    send(WorldEvent::USE_MAGIC_JOKER);
    EXPECT_TRUE(controls->tutorialFlow()->inputBlocked());
    EXPECT_FALSE(stage.mouseChildren()) << "the joker move does not block the classic stage";
    // The two waits bracket the end of the block: still on at 3.7 s, off at 3.7 + 0.2 = 3.9 s.
    run(3.7);
    EXPECT_TRUE(controls->tutorialFlow()->inputBlocked()) << "the block ended before 3.8 s";
    run(0.2);
    EXPECT_FALSE(controls->tutorialFlow()->inputBlocked());
    EXPECT_EQ(overlay().currentStep(), "undo");

    send(WorldEvent::UNDO);
    EXPECT_EQ(overlay().currentStep(), "undo2");
    run(1.1);
    tap(*overlay().background());
    EXPECT_FALSE(overlay().visible());
    EXPECT_FALSE(model().aiPaused.get()) << "the tutor's bot was not let go";
    // The finished tutorial leaves this static flag set, which a later game screen uses for its
    // End tip.
    EXPECT_TRUE(TableControlsView::showEndGameTutorial);

    // Eight moves go past the limit on purpose, so that a seventh would have been counted if the
    // funnel did not stop at six.
    for (int i = 0; i < 8; ++i) {
        send(WorldEvent::SEND_MOVE);
    }
    EXPECT_EQ(services::stats::Funnel::count("move_6"), 1);
    EXPECT_EQ(services::stats::Funnel::count("move_7"), 0) << "moves after the sixth counted";
}

// The scripted tutor move takes a card off its column only where the
// foundation accepts it.
TEST_F(TutorialTest, TheTutorsMoveLeavesACardTheFoundationRefuses) {
    // An empty foundation takes an ace first, so the king has to be refused.
    opponentDeck(2)->addLast(CardVO::create(CardVO::KING, CardVO::SPADES, true));
    build();
    run(0.6);
    send(WorldEvent::SEND_MOVE);
    run(1.1);
    // Recording starts right before the tap that triggers the tutor's move, so earlier points
    // cannot blur the result.
    auto& points = record(WorldEvent::UPDATE_POINTS);
    tap(*overlay().background());
    // The step goes on even though the tutor's move failed, so the player is not left stuck.
    EXPECT_EQ(overlay().currentStep(), "ace2");
    EXPECT_EQ(opponentDeck(2)->numCards(), 1u) << "a refused card left its column";
    EXPECT_TRUE(opponentDeck(9)->empty());
    EXPECT_TRUE(points.empty()) << "points were given for a move that was not made";
}

TEST_F(TutorialTest, TeardownMidStepUnblocksInputAndHearsNoMoreFlowEvents) {
    // No card is put in the tutor's column here, and the flow still reaches the joker's input
    // block.
    build();
    run(0.6);
    send(WorldEvent::SEND_MOVE);
    run(1.1);
    tap(*overlay().background());
    send(WorldEvent::SEND_MOVE);
    run(1.1);
    tap(*overlay().background());
    send(WorldEvent::USE_MAGIC_JOKER);
    ASSERT_FALSE(stage.mouseChildren());
    controls->removeFromParent();
    stage.flushDeferred();
    EXPECT_TRUE(stage.mouseChildren()) << "teardown left the classic stage blocked";
    // Five seconds outlast the 3.8 s block, so a timer left over from it would have fired by now,
    // before the UNDO event checks for a listener left behind.
    run(5);
    send(WorldEvent::UNDO);
    EXPECT_EQ(controls->view(), nullptr);
}

TEST_F(TutorialTest, ALaterScreenHasAHiddenOverlayForTheTimedEndTip) {
    // Stands for the state after a finished tutorial: the flag is set, no tutorial is running and
    // the player is at level 1. The overlay then exists but stays hidden.
    TableControlsView::showEndGameTutorial = true;
    model().tutorialGameInProgress = false;
    model().player.get()->level = 1;
    build();
    ASSERT_NE(controls->view()->tutor(), nullptr);
    run(1);
    EXPECT_FALSE(overlay().visible());
    // Moves server time and run() on together, one second per pass. The 32 passes go two beyond
    // the 30 s limit, and no score changes on the way.
    for (int second = 0; second < 32; ++second) {
        model().currentServerTime = second + 1;
        run(1);
    }
    EXPECT_TRUE(overlay().visible()) << "no End tip after 30 s without a score change";
    EXPECT_EQ(overlay().currentStep(), "give_up1");
    EXPECT_FALSE(overlay().background()->visible()) << "the timed tip dims the game";
}

}  // namespace
