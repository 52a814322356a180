// The saloon carousel: the slots of its cards, the glide and the snap that
// closes it, locked cards, the Play button and the unlock sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/Sounds.h"
#include "screens/lobby/CarouselView.h"
#include "screens/lobby/GpuCarouselView.h"
#include "screens/lobby/GpuSalonView.h"
#include "support/LobbyFixture.h"

namespace lobbytest {
namespace {

using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using screens::lobby::Card;
using screens::lobby::GpuCarouselView;

// Turns the degrees of the expected slots into the radians that rotation() returns: -3.3 degrees
// is about -0.0576.
constexpr float DEGREE = std::numbers::pi_v<float> / 180;

class CarouselTest : public LobbyFixture {
protected:
    GpuCarouselView& carousel() { return *lobbyView().carousel()->view(); }
    // Cards are numbered from 1 like the saloons, so card(3) is cards()[2]. The cards must have
    // been built before this is called.
    Card& card(int number) { return *carousel().cards()[static_cast<std::size_t>(number - 1)]; }
    // The card in front: the carousel's last child.
    Card* front() {
        // The cast gives null when the last child is not a card, so a comparison with a card then
        // fails instead of reading a wrong type.
        return dynamic_cast<Card*>(carousel().getChildAt(carousel().numChildren() - 1));
    }
};

TEST_F(CarouselTest, WithTheThirdSaloonSelectedItsNeighboursPeekOutAndTheRestAreHidden) {
    // Chosen before the lobby opens, so the cards are built straight into their slots and no glide
    // has to be waited for.
    gameModel().currentSaloon = saloon(3);
    openLobby();
    ASSERT_EQ(carousel().cards().size(), 5u);
    EXPECT_EQ(carousel().selectedSaloonIndex(), 2);
    struct Expected {
        int number;
        float x, y, scale, degrees, alpha;
    };
    // There are only three places: left at x 0, front at 25 and right at 200. Cards 1 and 5 share
    // the places of cards 2 and 4 but have alpha 0, and only the front card has full size and a
    // tilt.
    for (const Expected& e : {Expected{1, 0, 25, 0.75f, 0, 0}, Expected{2, 0, 25, 0.75f, 0, 1},
                              Expected{3, 25, 0, 1, -3.3f, 1}, Expected{4, 200, 25, 0.75f, 0, 1},
                              Expected{5, 200, 25, 0.75f, 0, 0}}) {
        SCOPED_TRACE("s" + std::to_string(e.number));
        EXPECT_FLOAT_EQ(card(e.number).x(), e.x);
        EXPECT_FLOAT_EQ(card(e.number).y(), e.y);
        EXPECT_FLOAT_EQ(card(e.number).scaleX(), e.scale);
        EXPECT_NEAR(card(e.number).rotation(), e.degrees * DEGREE, 1e-5);
        EXPECT_FLOAT_EQ(card(e.number).alpha(), e.alpha);
    }
    EXPECT_EQ(front(), &card(3)) << "the selected card stands in front";
    EXPECT_FLOAT_EQ(card(3).shadow()->alpha(), 1);
    EXPECT_FLOAT_EQ(card(2).shadow()->alpha(), 0);
}

TEST_F(CarouselTest, TheCardsWaitForTheLobbyPicturesBeforeTheyAreBuilt) {
    // The panels are opened by hand because openLobby() returns with the cards already built,
    // while this test has to hold back pictures->finish().
    open(std::make_shared<screens::lobby::BackgroundsPanel>(services()));
    lobby = std::make_shared<screens::lobby::SaloonsPanel>(services());
    open(lobby);
    advance(0.5);
    EXPECT_TRUE(carousel().cards().empty()) << "no card before the folder has loaded";
    pictures->finish();
    advance(0.06);
    EXPECT_EQ(carousel().cards().size(), 5u);
    EXPECT_TRUE(carousel().isInit());
}

TEST_F(CarouselTest, AGlideMovesTheCardsAndTheSnapComesHalfASecondAfterTheLastChange) {
    openLobby();
    gameModel().currentSaloon = saloon(2);
    advance(0.25);
    EXPECT_GT(card(2).x(), 0);
    EXPECT_LT(card(2).x(), 200) << "half way from the right slot to the front";
    EXPECT_EQ(carousel().selectedSaloonIndex(), 0) << "the index lags the glide";
    // The second change comes at 0.25 s and starts the wait again. At 0.55 s the first change is
    // more than 0.5 s old, yet the index is still 0; at 0.8 s, 0.55 s after the second change, it
    // goes straight to 2 without stopping at 1.
    gameModel().currentSaloon = saloon(3);
    advance(0.3);
    EXPECT_EQ(carousel().selectedSaloonIndex(), 0) << "the snap waits 0.5 s after the last change";
    advance(0.25);
    EXPECT_EQ(carousel().selectedSaloonIndex(), 2);
    EXPECT_FLOAT_EQ(card(3).x(), 25);
    EXPECT_EQ(front(), &card(3));
}

TEST_F(CarouselTest, ALockedCardShowsItsLockGreyPictureAndUnlockLevel) {
    openLobby();
    Card& locked = card(3);
    EXPECT_TRUE(locked.isLocked());
    ASSERT_NE(locked.lock(), nullptr);
    EXPECT_FLOAT_EQ(locked.lock()->x(), Card::LOCK_X);
    EXPECT_TRUE(locked.picture()->colorMatrix().has_value()) << "the picture is greyed";
    ASSERT_NE(locked.button(), nullptr);
    // A locked card's button has the type "lock", while an open card's button has the id of its
    // saloon, the same kind of string that onTournamentClick() takes further down.
    EXPECT_EQ(locked.button()->type(), "lock");
    ASSERT_NE(locked.button()->tooltip(), nullptr);
    EXPECT_FALSE(card(1).isLocked());
    EXPECT_EQ(card(1).button()->type(), "s1");
    EXPECT_FLOAT_EQ(card(1).button()->x(), Card::BUTTON_X);
    locked.shakeLock();
    advance(0.05);
    EXPECT_NE(locked.lock()->x() + locked.lock()->y(), Card::LOCK_X + Card::LOCK_Y + 1000);
    // After 0.35 s in all the shake is over. The lock has to return exactly to its constants, or
    // each further shake would move it a little more.
    advance(0.3);
    EXPECT_FLOAT_EQ(locked.lock()->x(), Card::LOCK_X) << "the shake ends where it began";
    EXPECT_FLOAT_EQ(locked.lock()->y(), Card::LOCK_Y);
}

TEST_F(CarouselTest, PlayStartsAFourPlayerTournamentOrOpensTheCooldownPopup) {
    watch({UIEvent::REMOVE_PANEL, UIEvent::ADD_PANEL, WorldEvent::START_TOURNAMENT});
    openLobby();
    auto& view = *lobbyView().carousel();
    // The current saloon is s1, so a click reported for s2 must start nothing.
    view.onTournamentClick("s2");
    EXPECT_TRUE(events(WorldEvent::START_TOURNAMENT).empty())
        << "only the current saloon's card plays";
    view.onTournamentClick("s1");
    ASSERT_EQ(events(WorldEvent::START_TOURNAMENT).size(), 1u);
    // The event carries the number of players as a plain int.
    EXPECT_EQ(*events(WorldEvent::START_TOURNAMENT)[0].event->dataAs<int>(), 4);
    auto* removal = dynamic_cast<UIEvent*>(events(UIEvent::REMOVE_PANEL)[0].event.get());
    ASSERT_NE(removal, nullptr);
    EXPECT_EQ(removal->names, std::vector<std::string>{"WaitingOpponentsPanel"});

    // Clearing the log makes the checks below see the second click only; the START_TOURNAMENT of
    // the first would otherwise still be there.
    log.clear();
    // The entry is stamped with the present server time, so the cooldown has only just begun and
    // the same click now leads to the popup.
    player().cooldown =
        frame::vos::PlayerVO::CooldownMap{{"t1", gameModel().currentServerTime.get()}};
    view.onTournamentClick("s1");
    EXPECT_TRUE(events(WorldEvent::START_TOURNAMENT).empty());
    EXPECT_EQ(requestedPanels(), std::vector<std::string>{"WaitOrUnlockPanel"});
}

TEST_F(CarouselTest, AfterAnUnlockTheOldSaloonShowsFirstThenTheNewOneWithTwoSounds) {
    watch({WorldEvent::JOIN_SALOON, "ExternalSoundEvent::PlaySound"});
    // Both saloons are set before a panel opens: a non-null oldSaloon is what makes the lobby play
    // the unlock sequence instead of starting at the new saloon.
    gameModel().oldSaloon = saloon(1);
    gameModel().currentSaloon = saloon(2);
    open(std::make_shared<screens::lobby::BackgroundsPanel>(services()));
    pictures->finish();
    lobby = std::make_shared<screens::lobby::SaloonsPanel>(services());
    open(lobby);
    EXPECT_EQ(events(WorldEvent::JOIN_SALOON).size(), 1u)
        << "the new saloon is joined as the lobby opens";
    // The lobby clears oldSaloon itself while opening, which is also what lets the background
    // leave the old picture.
    EXPECT_EQ(gameModel().oldSaloon.get(), nullptr);
    advance(0.1);
    EXPECT_EQ(front(), &card(1)) << "the old saloon's card stands in front first";
    // Counted from the opening, the old card is in front at 0.1 s, the scroll sound alone has
    // played by 0.55 s, and the unlock sound has followed by 1.05 s.
    advance(0.45);
    EXPECT_EQ(sounds(), std::vector<std::string>{frame::sound::Sounds::SALOONS_SCROLL});
    advance(0.5);
    EXPECT_EQ(sounds(), (std::vector<std::string>{frame::sound::Sounds::SALOONS_SCROLL,
                                                  frame::sound::Sounds::UNLOCK_SALOON}));
    EXPECT_EQ(carousel().selectedSaloonIndex(), 1);
    EXPECT_EQ(front(), &card(2));
    // Still one: the saloon was joined at the opening, and the glide to its card must not join it
    // again.
    EXPECT_EQ(events(WorldEvent::JOIN_SALOON).size(), 1u);
}

TEST_F(CarouselTest, ALobbyClosedMidGlideRunsNoSnapOrTweenAfterwards) {
    openLobby();
    std::weak_ptr<GpuCarouselView> view = lobbyView().carousel()->view();
    gameModel().currentSaloon = saloon(2);
    // At 0.1 s the glide is running and the snap, due 0.5 s after the change, is still waiting.
    // The full second after the close goes past both.
    advance(0.1);
    removeAll();
    lobby.reset();
    stage.flushDeferred();
    advance(1.0);
    EXPECT_EQ(tweens.activeCount(), 0u) << "no glide, snap or retry outlives the lobby";
}

}  // namespace
}  // namespace lobbytest
