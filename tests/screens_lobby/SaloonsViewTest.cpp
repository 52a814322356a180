// The lobby: its buttons and clocks, saloon navigation by arrow and swipe,
// the routing of every press and the locks, and its teardown.
#include <gtest/gtest.h>

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "screens/lobby/CarouselView.h"
#include "screens/lobby/GpuSalonView.h"
#include "support/LobbyFixture.h"

namespace lobbytest {
namespace {

using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using platform::gesture::Swipe;
using platform::gesture::SwipeDirection;
using screens::lobby::GpuSalonView;

// Tests the lobby screen from its first layout to its teardown, on simulated time. A test prepares
// the model, opens the lobby, presses or swipes, moves time on with advance(), and then reads the
// model, the view and the log of watched events. Anything that shapes the opening, such as
// cooldowns or the current saloon, is set before openLobby(), and watch() comes before the events
// that are to be counted. Several delays overlap here: 0.1 s for a join, 0.2 s for leaving, 0.4 s
// between navigations, 0.7 s for completion and 1 s for the click lock.
class SaloonsViewTest : public LobbyFixture {
protected:
    GpuSalonView& salon() { return *lobbyView().gpuView(); }
    // Lists the saloon ids in the order the joins were raised. It reads the event log, so
    // JOIN_SALOON has to be watched first; an empty list means nothing otherwise. Entries that
    // carry no saloon are skipped.
    std::vector<std::string> joins() const {
        std::vector<std::string> ids;
        for (const auto& entry : events(WorldEvent::JOIN_SALOON)) {
            if (const auto* saloon = entry.event->dataAs<frame::vos::SaloonPtr>()) {
                ids.push_back((*saloon)->id.get());
            }
        }
        return ids;
    }
    // Folds a missing clock and an invisible one into the same "(hidden)", so a test can compare
    // one string for both.
    std::string clockText(ui::controls::GpuButton& button) {
        auto* clock = GpuSalonView::clockOf(button);
        return clock != nullptr && clock->visible() ? clock->text() : "(hidden)";
    }
};

TEST_F(SaloonsViewTest, AGuestLobbyInTheFirstSaloonShowsItsButtonsAndConnectSlot) {
    openLobby();
    EXPECT_FALSE(salon().prevBtn->visible()) << "no saloon lies before the first";
    EXPECT_TRUE(salon().nextBtn->visible());
    EXPECT_TRUE(salon().bonusGameBtn->visible());
    EXPECT_TRUE(salon().tournamentBtn->visible());
    EXPECT_TRUE(salon().pvpBtn->visible());
    EXPECT_EQ(salon().bottomButtons[0]->type(), "click.fb") << "a guest gets the connect button";
    EXPECT_EQ(salon().bottomButtons[3]->type(), "click.sl");
    for (auto* button :
         {salon().bonusGameBtn.get(), salon().tournamentBtn.get(), salon().pvpBtn.get()}) {
        EXPECT_EQ(clockText(*button), "(hidden)") << "no cooldown runs, so no clock shows";
    }
    EXPECT_TRUE(gameModel().gameFinished.get());
    ASSERT_NE(lobbyView().carousel(), nullptr);
    EXPECT_EQ(salon().carouselView(), lobbyView().carousel()->view().get());
}

TEST_F(SaloonsViewTest, ClocksShowTheSecondsLeftAndStillShowZeroUntilTheNextSecond) {
    const std::int64_t now = gameModel().currentServerTime.get();
    // The map holds start times, not ends. The first entry began 45 s ago and shows 45 s left, so
    // it runs 90 s here; the second began 600 s ago and has exactly 0 left. One second later they
    // stand at 44 and -1, and only the negative one hides its clock.
    player().cooldown = frame::vos::PlayerVO::CooldownMap{{"v1", now - 45}, {"t1", now - 600}};
    openLobby();
    EXPECT_EQ(clockText(*salon().pvpBtn), "Wait 00:00:45");
    EXPECT_EQ(clockText(*salon().tournamentBtn), "Wait 00:00:00")
        << "a mode whose seconds left are 0 is still cooling down";
    gameModel().currentServerTime = now + 1;
    EXPECT_EQ(clockText(*salon().pvpBtn), "Wait 00:00:44") << "the clock follows the server time";
    EXPECT_EQ(clockText(*salon().tournamentBtn), "(hidden)");
}

TEST_F(SaloonsViewTest, AnArrowChangesTheSaloonAtOnceAndJoinsItOnce100msLater) {
    watch({WorldEvent::JOIN_SALOON, WorldEvent::PLAY_MUSIC});
    openLobby();
    // Counted after opening, so music started by the lobby itself does not blur the one event
    // expected from the arrow.
    const std::size_t musicBefore = events(WorldEvent::PLAY_MUSIC).size();
    tap(salon().nextBtn->button());
    EXPECT_EQ(gameModel().currentSaloon.get(), saloon(2))
        << "the model holds the new saloon at once";
    EXPECT_EQ(lobbyView().currentSaloon(), "s2");
    EXPECT_EQ(events(WorldEvent::PLAY_MUSIC).size(), musicBefore + 1) << "the new saloon's music";
    advance(0.05);
    EXPECT_TRUE(joins().empty()) << "the join waits 0.1 s";
    // 0.05 and 0.06 make 0.11 s, just past the 0.1 s delay, so the two checks close in on the
    // moment of the join from both sides.
    advance(0.06);
    EXPECT_EQ(joins(), std::vector<std::string>{"s2"});
    // A full second more would bring out a join that repeats.
    advance(1);
    EXPECT_EQ(joins(), std::vector<std::string>{"s2"}) << "one join per change";
    EXPECT_TRUE(salon().prevBtn->visible());
}

// Calls the handler directly with finished swipes, so only direction, length and the 0.4 s lock
// are under test. Each 0.45 s step lets the lock run out; otherwise the vertical and short swipes
// would be ignored because of the lock and not for their own sake.
TEST_F(SaloonsViewTest, SwipesNavigateUnderTheSameLockAndShortOrVerticalOnesDoNothing) {
    watch({WorldEvent::JOIN_SALOON});
    openLobby();
    salon().onSwipe(Swipe{SwipeDirection::Left, 80, 500});
    EXPECT_EQ(gameModel().currentSaloon.get(), saloon(2))
        << "a swipe to the left shows the next saloon";
    salon().onSwipe(Swipe{SwipeDirection::Left, 80, 500});
    EXPECT_EQ(gameModel().currentSaloon.get(), saloon(2))
        << "a second request within 0.4 s is ignored";
    advance(0.45);
    salon().onSwipe(Swipe{SwipeDirection::Up, 200, 500});
    salon().onSwipe(Swipe{SwipeDirection::Right, 10, 500});
    EXPECT_EQ(gameModel().currentSaloon.get(), saloon(2))
        << "vertical and 10-unit swipes change nothing";
    advance(0.45);
    salon().onSwipe(Swipe{SwipeDirection::Right, 80, 500});
    EXPECT_EQ(gameModel().currentSaloon.get(), saloon(1));
    advance(0.2);
    // Two joins for five swipes: the ignored ones sent nothing. The join of s2 fell due during the
    // first 0.45 s, and that of s1 during the last 0.2 s.
    EXPECT_EQ(joins(), (std::vector<std::string>{"s2", "s1"}));
}

// Sends raw touch phases through the stage instead of calling onSwipe, so the recognition of the
// gesture is covered as well. The finger moves 150 units to the left in total, which has to read
// as a request for the next saloon.
TEST_F(SaloonsViewTest, ATouchSwipeOverTheCardsIsRecognised) {
    openLobby();
    platform::gpu::Rectangle box = salon().cardsContainer->getBounds(gpuRoot.get());
    // The cards' bounds are taken in root coordinates because the touch is given to the root.
    // Starting at 70% of the width leaves room for a movement to the left.
    const platform::gpu::Point start{box.x + box.width * 0.7f, box.y + box.height * 0.5f};
    gpuRoot->touch(platform::gpu::TouchPhase::Began, start);
    clock.advance(100);
    gpuRoot->touch(platform::gpu::TouchPhase::Moved, {start.x - 100, start.y});
    gpuRoot->touch(platform::gpu::TouchPhase::Ended, {start.x - 150, start.y});
    EXPECT_EQ(gameModel().currentSaloon.get(), saloon(2));
}

TEST_F(SaloonsViewTest, AtEitherEndNothingChangesAndNoJoinIsSent) {
    watch({WorldEvent::JOIN_SALOON});
    openLobby();
    lobbyView().onNavigateClick("-1");
    advance(0.5);
    EXPECT_EQ(gameModel().currentSaloon.get(), saloon(1));
    // Jumps to the last saloon by writing the model, without navigating. The empty join list at
    // the end therefore also shows that such a write sends no join of its own.
    gameModel().currentSaloon = saloon(5);
    lobbyView().onNavigateClick("1");
    advance(0.5);
    EXPECT_EQ(gameModel().currentSaloon.get(), saloon(5));
    EXPECT_TRUE(joins().empty());
    EXPECT_FALSE(salon().nextBtn->visible());
}

// The start is the second saloon and the step leads to the third, which is locked. Locking affects
// only the mode buttons; the join goes out after the usual delay.
TEST_F(SaloonsViewTest, ALockedSaloonHidesTheModeButtonsAndIsStillJoined) {
    watch({WorldEvent::JOIN_SALOON});
    gameModel().currentSaloon = saloon(2);
    openLobby();
    lobbyView().onNavigateClick("1");
    advance(0.2);
    EXPECT_EQ(lobbyView().currentSaloon(), "s3");
    EXPECT_FALSE(salon().bonusGameBtn->visible());
    EXPECT_FALSE(salon().tournamentBtn->visible());
    EXPECT_FALSE(salon().pvpBtn->visible());
    EXPECT_EQ(joins(), std::vector<std::string>{"s3"});
}

TEST_F(SaloonsViewTest, AnIdOutsideTheSaloonRowNeitherCrashesNorNavigates) {
    // This saloon is not part of the row, so it has no neighbours: both arrows must hide, and a
    // step in either direction must leave the very same object in the model.
    auto stray = std::make_shared<frame::vos::SaloonVO>();
    stray->id = "s9";
    gameModel().currentSaloon = stray;
    openLobby();
    lobbyView().onNavigateClick("-1");
    lobbyView().onNavigateClick("1");
    advance(0.5);
    EXPECT_EQ(gameModel().currentSaloon.get(), stray);
    EXPECT_FALSE(salon().prevBtn->visible());
    EXPECT_FALSE(salon().nextBtn->visible());
}

// One row of the routing table: the pressed key, the state to set up beforehand, the panels
// requested, the panels removed, and the event raised. A null event means the row names none to
// count.
struct Route {
    const char* key;
    std::function<void()> given;
    std::vector<std::string> panels;
    std::vector<std::string> removed;
    const char* event;
};

TEST_F(SaloonsViewTest, EveryPressIsRoutedByTheTable) {
    auto coolDown = [this](const char* timer) {
        // Returns a function instead of setting the cooldown now, because the loop clears the
        // player's cooldown before each row. The server time is also read only when the row runs;
        // a start 1 s ago leaves the timer running.
        return [this, timer] {
            player().cooldown =
                frame::vos::PlayerVO::CooldownMap{{timer, gameModel().currentServerTime.get() - 1}};
        };
    };
    auto nothing = [] {};
    // A key may appear twice with different states: with its timer free the mode opens, with it
    // running a wait or unlock panel comes up instead.
    const std::vector<Route> routes = {
        {"click.bonus", nothing, {}, {}, WorldEvent::START_BONUS},
        {"click.bonus", coolDown("b1"), {"WaitForUnlockPanel"}, {}, nullptr},
        {"click.tour", nothing, {"TournamentTypePanel"}, {"SaloonsPanel"}, nullptr},
        {"click.tour", coolDown("t1"), {"WaitOrUnlockPanel"}, {}, nullptr},
        {"click.pvp", nothing, {"ChallengeTypePanel"}, {"SaloonsPanel"}, nullptr},
        {"click.pvp", coolDown("v1"), {"WaitOrUnlockPanel"}, {}, nullptr},
        {"click.fb", nothing, {}, {}, WorldEvent::RE_LOGIN},
        {"click.lb", nothing, {"AlertPanel"}, {}, nullptr},
        {"click.fr", nothing, {"AlertPanel"}, {}, nullptr},
        {"click.sl", nothing, {"PurchaseCashPanel"}, {}, nullptr},
        {"click.sl",
         [this] {
             auto params = std::make_shared<frame::vos::LaunchParams>();
             params->introPackageOn = true;
             gameModel().launchParams = params;
         },
         {"SalePanel"},
         {},
         nullptr},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.key);
        log.clear();
        removeAll();
        // The lock of the press before lasts 1 s and a lobby's completion takes 0.7 s, so 1.5 s
        // lets both end before the next lobby opens.
        advance(1.5);
        // Back to neutral first, then route.given() puts in what the row needs. The other way
        // round it would wipe the row's own state.
        player().cooldown = std::nullopt;
        gameModel().launchParams = std::make_shared<frame::vos::LaunchParams>();
        route.given();
        watch({UIEvent::ADD_PANEL, UIEvent::REMOVE_PANEL, WorldEvent::START_BONUS,
               WorldEvent::RE_LOGIN});
        openLobby();
        // Cleared a second time so that panels requested while the lobby opened are not taken for
        // results of the press.
        log.clear();
        lobbyView().onButtonsClick(route.key);
        advance(0.5);
        std::vector<std::string> removed;
        for (const auto& entry : events(UIEvent::REMOVE_PANEL)) {
            auto* request = dynamic_cast<UIEvent*>(entry.event.get());
            // Only removals that name the lobby first are counted; requests to remove other panels
            // do not matter to the table.
            if (request != nullptr && !request->names.empty() &&
                request->names.front() == "SaloonsPanel") {
                removed.push_back("SaloonsPanel");
            }
        }
        EXPECT_EQ(requestedPanels(), route.panels);
        EXPECT_EQ(removed, route.removed);
        if (route.event != nullptr) {
            EXPECT_EQ(events(route.event).size(), 1u) << route.event;
        }
        // A row that removes the lobby is accepted by its removal; for the other rows the lock
        // must still be held 0.5 s after the press.
        EXPECT_TRUE(lobbyView().isClickLocked() || route.removed.size() == 1)
            << "every press takes the click lock";
        // Each pass watches the same events again. Subscriptions left over would log an event more
        // than once and break the exact counts.
        subscriptions.clear();
    }
}

TEST_F(SaloonsViewTest, TheClickLockStopsTouchesForOneSecond) {
    openLobby();
    // The lock is taken through a static call, without a button press. At 0.9 s it still holds and
    // at 1.1 s it is gone, which brackets the full second.
    screens::lobby::SaloonsView::disable();
    ASSERT_NE(lobby->gpuView, nullptr);
    EXPECT_FALSE(lobby->gpuView->touchable());
    advance(0.9);
    EXPECT_FALSE(lobby->gpuView->touchable());
    advance(0.2);
    EXPECT_TRUE(lobby->gpuView->touchable());
    EXPECT_FALSE(lobbyView().isClickLocked());
}

TEST_F(SaloonsViewTest, TheLobbyLeavesThroughItsOwnOutTransitionAndTheFollowUpFires) {
    watch({UIEvent::ADD_PANEL});
    openLobby();
    log.clear();
    lobbyView().onButtonsClick("click.tour");
    // Halfway through the 0.2 s transition the lobby is still live and the next panel has not been
    // requested. At 0.3 s both have changed: the follow-up waits for the lobby to be gone.
    advance(0.1);
    EXPECT_NE(live("SaloonsPanel"), nullptr) << "the out-transition takes 0.2 s";
    EXPECT_TRUE(requestedPanels().empty());
    advance(0.2);
    EXPECT_EQ(live("SaloonsPanel"), nullptr);
    EXPECT_EQ(requestedPanels(), std::vector<std::string>{"TournamentTypePanel"});
}

TEST_F(SaloonsViewTest, ALobbyRemovedWithin700msStillCompletesAndRunsNothingElse) {
    watch({WorldEvent::JOIN_SALOON});
    openLobby();
    // Leaves a join and a promotion request pending, so the teardown happens with timers still
    // due.
    lobbyView().onNavigateClick("1");
    lobbyView().showPromoPanel();
    removeAll();
    // The fixture holds the lobby too; only after this does instance() give null.
    lobby.reset();
    EXPECT_EQ(screens::lobby::SaloonsView::instance(), nullptr);
    EXPECT_FALSE(screens::lobby::SaloonsView::isComplete());
    advance(1.5);
    EXPECT_TRUE(screens::lobby::SaloonsView::isComplete())
        << "700 ms after the build, lobby or not";
    // The model holds the new saloon, so the server is told even so.
    EXPECT_EQ(joins(), std::vector<std::string>{"s2"});
    // With no lobby alive the static lock must find nothing to act on. There is no expectation
    // after it: returning is the whole check.
    screens::lobby::SaloonsView::disable();
}

TEST_F(SaloonsViewTest, ThePromotionRequestRetriesUntilItsDataIsReady) {
    watch({UIEvent::ADD_PANEL});
    openLobby();
    log.clear();
    lobbyView().showPromoPanel();
    // The data stays unready for 1.2 s and nothing is requested. Once it is ready, the retry has
    // to come by itself within 0.5 s, and exactly once.
    advance(1.2);
    EXPECT_TRUE(requestedPanels().empty());
    promotion->ready = true;
    advance(0.5);
    EXPECT_EQ(requestedPanels(), std::vector<std::string>{"PromotionPanel"});
}

TEST_F(SaloonsViewTest, TheTutorialOverlayLiesOnTopAndIsLaidOutAndDestroyedWithTheView) {
    class Overlay : public screens::lobby::TutorOverlay {
    public:
        void redraw(platform::gpu::Point, platform::gpu::Point size) override {
            ++redraws;
            lastSize = size;
        }
        int redraws = 0;
        platform::gpu::Point lastSize;
    };
    openLobby();
    auto overlay = ui::gpu::GpuAbstractView::make<Overlay>();
    salon().setTutor(overlay);
    EXPECT_EQ(salon().getChildAt(salon().numChildren() - 1), overlay.get());
    // Handing over the overlay lays it out once, without waiting for the next redraw of the view.
    EXPECT_EQ(overlay->redraws, 1);
    // Keeps the holder that getBtns() moved the button into. The layout below must take the button
    // out again before it calls the overlay, whose count then goes from 1 to 2.
    auto lifted = salon().getBtns();
    EXPECT_EQ(salon().bonusGameBtn->parent(), lifted.get());
    salon().redraw();
    EXPECT_EQ(salon().bonusGameBtn->parent(), salon().btnsContainer.get())
        << "a layout puts the bonus button back first";
    EXPECT_EQ(overlay->redraws, 2);
    removeAll();
    lobby.reset();
    // The local pointer keeps the overlay object alive past its view, so its destroyed state can
    // still be read.
    EXPECT_TRUE(overlay->isDestroyed());
}

}  // namespace
}  // namespace lobbytest
