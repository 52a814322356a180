#include <gtest/gtest.h>

#include "TournamentFixture.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/gpu/TouchEvent.h"
#include "screens/lobby/tournament/GpuTournamentView.h"
#include "screens/lobby/tournament/Tournament4.h"
#include "screens/lobby/tournament/Tournament8.h"
#include "screens/lobby/tournament/TournamentRegistration.h"
#include "screens/lobby/tournament/TournamentTypePanel.h"
#include "services/stats/Funnel.h"
#include "services/stats/StatsVars.h"
#include "ui/panels/PanelFactory.h"

using screens::lobby::tournament::GpuTournamentView;
using screens::lobby::tournament::PlayersClip;
using screens::lobby::tournament::Tournament4;
using screens::lobby::tournament::Tournament8;

namespace {

// Stands in for the game screen that a round opens.
class FakeGame : public ui::panels::Panel {
public:
    // This has to match the name registered in SetUp, since the tests look for the panel as Game.
    std::string_view className() const override { return "Game"; }
};

// Registers the screens that the panels under test open by name and gives the tests a bracket of
// either size.
class BracketTest : public tourtest::TournamentFixture {
protected:
    void SetUp() override {
        tourtest::TournamentFixture::SetUp();
        screens::lobby::tournament::registerTournamentScreens();
        ui::panels::PanelFactory::registerPanel(
            "Game",
            [](const frame::core::events::PanelRequest&) { return std::make_shared<FakeGame>(); });
    }
    void TearDown() override {
        ui::panels::PanelFactory::unregisterPanel("Game");
        tourtest::TournamentFixture::TearDown();
    }

    // Returned as the base type for both sizes, since Tournament8 is a Tournament4. The flush runs
    // what opening has put off, so tests can read the seats straight away.
    std::shared_ptr<Tournament4> openBracket(bool sixteen = false) {
        std::shared_ptr<Tournament4> panel =
            sixteen ? std::make_shared<Tournament8>() : std::make_shared<Tournament4>();
        open(panel);
        stage.flushDeferred();
        return panel;
    }
    // Tries 16 indexes, the length of the longest column. In a shorter column the missing names
    // give null and count as empty, so a full first column gives 8 in the small bracket and 16 in
    // the large one.
    int filledSeats(const GpuTournamentView& view, std::size_t column) {
        int filled = 0;
        for (std::size_t i = 0; i < 16; ++i) {
            auto* seat = view.seat(PlayersClip::seatName(column, i));
            filled += seat != nullptr && seat->isFilled() ? 1 : 0;
        }
        return filled;
    }
};

TEST_F(BracketTest, BracketsHaveTheirSeatsConnectorsAndColumns) {
    struct Case {
        int perSide;
        std::size_t seats;
        std::size_t connectors;
        std::vector<std::pair<std::string, platform::gpu::Point>> places;
    };
    // With 4 per side the columns hold 8, 4 and 2 seats, 14 in all; with 8 per side they hold 16,
    // 8, 4 and 2, which makes 30. The connectors match the seats after the first column: 14 - 8 =
    // 6 and 30 - 16 = 14.
    const std::vector<Case> cases = {
        {4,
         14,
         6,
         {{"0_0", {0, 0}},
          {"0_4", {440, 0}},
          {"1_1", {84, 213}},
          {"2_0", {169, 128}},
          {"2_1", {275, 128}}}},
        {8,
         30,
         14,
         {{"0_15", {612, 595}}, {"1_0", {84, 43}}, {"3_0", {254, 298}}, {"3_1", {361, 298}}}},
    };
    for (const Case& c : cases) {
        auto view = ui::gpu::GpuAbstractView::make<GpuTournamentView>(c.perSide);
        EXPECT_EQ(view->playersClip().numSeats(), c.seats) << c.perSide;
        EXPECT_EQ(view->playersClip().numConnectors(), c.connectors) << c.perSide;
        for (const auto& [name, point] : c.places) {
            auto* seat = view->seat(name);
            ASSERT_NE(seat, nullptr) << name;
            EXPECT_EQ(seat->x(), point.x) << c.perSide << " seat " << name;
            EXPECT_EQ(seat->y(), point.y) << c.perSide << " seat " << name;
        }
        // An unknown name gives null instead of failing, which filledSeats relies on.
        EXPECT_EQ(view->seat("9_0"), nullptr);
        // The two seats of the last column are the end of the bracket: column 2 with 4 per side,
        // column 3 with 8.
        EXPECT_TRUE(view->seat(c.perSide == 4 ? "2_0" : "3_0")->isLast());
        // No panel owns this view, so the test takes it down itself.
        view->destroy();
    }
}

TEST_F(BracketTest, DelayRulesFallBackToTheLastRowAndRefuseBadValues) {
    // The second row holds the bad values: a negative number, a string and a number far too large.
    // The first two are read as 0 and the last is cut to 60.
    auto rules = nlohmann::json::parse(R"([{"a":4,"b":5,"c":0},{"a":-3,"b":"x","c":1e9}])");
    EXPECT_EQ(Tournament4::ruleFor(rules, 0).b, 5);
    EXPECT_EQ(Tournament4::ruleFor(rules, 1).a, 0);
    EXPECT_EQ(Tournament4::ruleFor(rules, 1).b, 0);
    EXPECT_EQ(Tournament4::ruleFor(rules, 3).c, 60) << "a column past the rows takes the last row";
    // Without any rows the delays are 0, so missing rules hold nothing up.
    EXPECT_EQ(Tournament4::ruleFor(nlohmann::json(), 0).a, 0);
}

// Eight players with the player at index 2, in round 1: the opponents appear one after another,
// the countdown runs, and the reset leads to the game.
TEST_F(BracketTest, FirstRoundRevealsCountsDownAndOpensTheGame) {
    makeTournament(8, 2, 1);
    auto panel = openBracket();
    GpuTournamentView& view = panel->view();
    EXPECT_TRUE(view.seat("0_2")->isFilled()) << "the player's seat never waits";
    EXPECT_EQ(view.seat("0_2")->symbol(), "player");
    EXPECT_GE(panel->maxDelay(), 4);
    EXPECT_LT(panel->maxDelay(), 9);
    EXPECT_LT(filledSeats(view, 0), 8) << "some opponents wait for the reveal";
    ASSERT_NE(view.autoplayTxt(), nullptr);

    // The longest delay belongs to the last seat, so just past it the column is full and the
    // countdown has begun.
    advance(panel->maxDelay() + 0.05);
    EXPECT_EQ(filledSeats(view, 0), 8);
    ASSERT_NE(view.countdownClip(), nullptr) << "the countdown follows the last seat";
    EXPECT_FALSE(view.autoplayTxt()->visible());
    // The clock is already 0.05 s into the countdown. This brings it to 2.95 s, just short of the
    // third tick, and the next step takes it to 3.10 s.
    advance(2.9);
    EXPECT_EQ(resets, 0) << "the round starts after three ticks";
    advance(0.15);
    ASSERT_EQ(resets, 1);
    EXPECT_LT(seed, 4294967295U);
    EXPECT_TRUE(panel->isStart());

    // The bracket waits for the reset to be answered before it gives way, so the game appears only
    // after this callback has run.
    ASSERT_TRUE(resetCallback);
    resetCallback();
    advance(1);
    EXPECT_EQ(live("Tournament4"), nullptr);
    EXPECT_NE(live("Game"), nullptr) << "the game screen follows the bracket";
}

TEST_F(BracketTest, FirstRunFillsEverySeatAtOnceAndCountsItsFunnelSteps) {
    auto launch = std::make_shared<frame::vos::LaunchParams>();
    // Set before the bracket is opened, since opening it is what settles the delays.
    launch->firstRun = true;
    gameModel().launchParams = launch;
    makeTournament(8, 5, 1);
    auto panel = openBracket();
    EXPECT_EQ(panel->maxDelay(), 0);
    EXPECT_EQ(filledSeats(panel->view(), 0), 8);
    EXPECT_EQ(gameModel().funnelsSubmited.get().count("opponents_ready_tourney"), 1U);
    EXPECT_EQ(gameModel().funnelsSubmited.get().count("countdown_tourney"), 0U);
    // With no reveal to wait for, the countdown runs from the opening: its funnel step is counted
    // by 2.05 s and the round starts by 3.05 s.
    advance(2.05);
    EXPECT_EQ(gameModel().funnelsSubmited.get().count("countdown_tourney"), 1U);
    advance(1);
    EXPECT_EQ(resets, 1);

    // The bracket has no close control: it closes when the round's game
    // takes its place, and that is counted once.
    EXPECT_EQ(gameModel().funnelsSubmited.get().count("close_tourney"), 0U);
    // This counter is static and may hold counts from earlier tests, so the check compares it with
    // its value just before the close.
    const std::int32_t closes = services::stats::Funnel::count("close_tourney");
    ASSERT_TRUE(resetCallback);
    resetCallback();
    advance(1);
    ASSERT_EQ(live("Tournament4"), nullptr);
    EXPECT_EQ(gameModel().funnelsSubmited.get().count("close_tourney"), 1U);
    EXPECT_EQ(services::stats::Funnel::count("close_tourney"), closes + 1);
}

// The player's seat 2 leads to seat 1 of the next column. While the winner is on the way that seat
// shows as loading and the beaten one keeps its colour; both change when the move lands.
TEST_F(BracketTest, SecondRoundMovesTheWinnerAndGreysTheBeatenSeatWhenItLands) {
    makeTournament(8, 2, 2);
    auto panel = openBracket();
    GpuTournamentView& view = panel->view();
    EXPECT_EQ(filledSeats(view, 0), 8) << "earlier columns fill at once";
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_FALSE(view.seat(PlayersClip::seatName(0, i))->isGrey()) << i;
    }
    // The player (0_2) went on to 1_1; the seat it beat is 0_3.
    EXPECT_TRUE(view.seat("1_1")->isLoading());
    // The two steps stand on either side of the landing, at 0.9 s and at 1.8 s.
    advance(0.9);
    EXPECT_FALSE(view.seat("0_3")->isGrey()) << "the move waits at least 1 s";
    advance(0.9);
    EXPECT_TRUE(view.seat("0_3")->isGrey());
    EXPECT_FALSE(view.seat("1_1")->isLoading());
    // After the move the clip has to belong to its own seat again, or it would not follow that
    // seat.
    EXPECT_EQ(view.seat("1_1")->baseClip().parent(), view.seat("1_1"));
}

// In round 3 two columns are already decided. Seat 0_0 beat 0_1 in the first round and then 0_2,
// the winner of the next pair, in the second, so both are grey without any wait.
TEST_F(BracketTest, ThirdRoundGreysTheFirstColumnsLosersAtOnce) {
    makeTournament(16, 0, 3);
    auto panel = openBracket(true);
    advance(0.05);
    GpuTournamentView& view = panel->view();
    // Column 0 losers (odd seats here) are grey at once; winners of column 0 stay bright.
    EXPECT_TRUE(view.seat("0_1")->isGrey());
    EXPECT_TRUE(view.seat("0_2")->isGrey()) << "beaten in the second round";
    EXPECT_FALSE(view.seat("0_0")->isGrey()) << "the player is still in";
}

TEST_F(BracketTest, ARemovedBracketLeavesNothingThatRunsLater) {
    // Removed during the reveal, and during the countdown.
    for (double removeAt : {1.0, 10.5}) {
        makeTournament(16, 3, 2);
        auto panel = openBracket(true);
        advance(removeAt);
        removeAll();
        advance(0.1);
        // The test's own reference goes as well, so a timer left behind could not count on the
        // panel. The 30 s that follow are longer than the reveal and the countdown together.
        panel.reset();
        advance(30);
        EXPECT_EQ(resets, 0) << "removed at " << removeAt;
        EXPECT_EQ(live("Tournament8"), nullptr);
    }
}

// Records starts, added panels and removed panels in a single list, because the order between them
// is what the choice has to keep.
TEST_F(BracketTest, TheTournamentChoiceStartsItsSizeOrBringsTheLobbyBack) {
    std::vector<std::string> order;
    std::vector<int> starts;
    subscriptions.add(core->listen(frame::core::events::WorldEvent::START_TOURNAMENT,
                                   [&](platform::mvc::Event& event) {
                                       // The cast throws if the event carries anything but an int,
                                       // so a changed payload does not pass unnoticed.
                                       starts.push_back(std::any_cast<int>(event.data));
                                       order.push_back("start");
                                   }));
    subscriptions.add(
        core->listen(frame::core::events::UIEvent::ADD_PANEL, [&](platform::mvc::Event& event) {
            if (const auto* json = event.dataAs<nlohmann::json>()) {
                order.push_back(json->value("panel", ""));
            }
        }));
    subscriptions.add(
        core->listen(frame::core::events::UIEvent::REMOVE_PANEL, [&](platform::mvc::Event& event) {
            const auto& names = static_cast<frame::core::events::UIEvent&>(event).names;
            order.push_back("remove " + (names.empty() ? "" : names[0]));
        }));
    for (const std::string key : {"tournament8", "tournament4", "close"}) {
        // Only the order is cleared for each key. The starts add up over the three passes and must
        // end as 8 and 4, with nothing from close.
        order.clear();
        auto panel = std::make_shared<screens::lobby::tournament::TournamentTypePanel>();
        open(panel);
        advance(0.2);
        ASSERT_NE(panel->view(), nullptr);
        panel->clickHandler(key);
        advance(0.5);
        EXPECT_EQ(live("TournamentTypePanel"), nullptr) << key;
        if (key == "close") {
            // On close the lobby is asked for before the choice is removed.
            EXPECT_EQ(order,
                      (std::vector<std::string>{"SaloonsPanel", "remove TournamentTypePanel"}));
        } else {
            // On a choice the waiting panel goes first, then the tournament starts, and the choice
            // itself leaves last.
            EXPECT_EQ(order, (std::vector<std::string>{"remove WaitingOpponentsPanel", "start",
                                                       "remove TournamentTypePanel"}));
            EXPECT_EQ(services::stats::StatsVars::instance().tournament_type,
                      key == "tournament4" ? 4 : 8);
        }
    }
    EXPECT_EQ(starts, (std::vector<int>{8, 4}));
}

TEST_F(BracketTest, TheChoiceCupWaitsBetweenTheChoicesAndGlidesToTheOneUnderThePointer) {
    auto panel = std::make_shared<screens::lobby::tournament::TournamentTypePanel>();
    open(panel);
    advance(0.2);
    auto* view = panel->view();
    ASSERT_NE(view, nullptr);
    auto* cup = view->cupClip();
    ASSERT_NE(cup, nullptr);
    EXPECT_FLOAT_EQ(cup->x(), 0) << "the cup starts between the two choices";
    EXPECT_FLOAT_EQ(cup->y(), 30);
    const auto& second = *view->btns()[1];
    // A lower child index is drawn earlier and so lies beneath.
    EXPECT_LT(view->getChildIndex(*cup), view->getChildIndex(second))
        << "the cup lies under the choices";

    // The touch needs the point in global coordinates, while the cup's x is measured inside the
    // view. The target below therefore comes from the button's own x and width.
    const auto centre = second.localToGlobal({second.width() / 2, second.height() / 2});
    gpuRoot->touch(platform::gpu::TouchPhase::Hover, centre);
    const float target = second.x() + second.width() / 2;
    // Halfway through the glide the cup must be between the two ends; 0.3 s later, at 0.55 s, it
    // has arrived.
    advance(0.25);
    EXPECT_GT(cup->x(), 0);
    EXPECT_LT(cup->x(), target) << "the glide takes half a second";
    advance(0.3);
    EXPECT_FLOAT_EQ(cup->x(), target);

    // The cup is read through the pointer taken before the redraw, so a redraw has to move that
    // same clip back and not replace it.
    view->redraw();
    EXPECT_FLOAT_EQ(cup->x(), 0) << "a redraw puts the cup back between the choices";
}

}  // namespace
