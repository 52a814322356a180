// The bonus and tournament result panels: the reward rows bound to the
// deltas, the cup block, play again behind the tournament cooldown, shares,
// the invitation chance and removal in the middle of the in-transition.
#include <gtest/gtest.h>

#include <type_traits>

#include "frame/core/events/WorldEvent.h"
#include "frame/core/utils/RandomSource.h"
#include "screens/shop/tournament/BonusResultPanel.h"
#include "screens/shop/tournament/TournamentLosePanel.h"
#include "screens/shop/tournament/TournamentResultPanel.h"
#include "services/stats/StatsVars.h"
#include "support/ScreensFixture.h"
#include "ui/controls/GpuAvatarGame.h"

namespace {

using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using screens::shop::results::AbstractResultPanel;
using screens::shop::tournament::BonusResultPanel;
using screens::shop::tournament::TournamentLosePanel;
using screens::shop::tournament::TournamentResultPanel;
using services::stats::StatsVars;

// Opens each result panel on a prepared model, presses its buttons through clickHandler and checks
// the events raised, the panels made and the shares posted. The share recorder and a scripted
// random source are handed to the panels, so sign-in state and the invitation roll are under the
// test's control. Time moves only through advance, which lets a test look at the moment before a
// panel has left and again after it. Records of events and made panels build up within a test, so
// counts depend on where they are cleared.
class RecordingShare final : public screens::shop::tournament::TournamentShare {
public:
    bool isFBConnected() const override { return signedIn; }
    void shareWinBonus(int coins) override { bonus.push_back(coins); }
    void shareWinTourney(int coins) override { tourney.push_back(coins); }
    std::vector<int> bonus;
    std::vector<int> tourney;
    bool signedIn = false;
};

class TournamentResultsTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The statistics and the invitation flag are static and outlive a test, so both are put
        // back here; otherwise a win or a used-up chance from one test would decide the next.
        StatsVars::instance() = StatsVars();
        ui::controls::GpuAvatarGame::resetStatics();
        TournamentResultPanel::isInvitePanelShows = false;
        standIn("InvitePanel");
        for (const char* art : {"MascotS30000", "MascotH40000", "CupWin0000", "CupLose0000",
                                "TourVSCount0000", "TourVSCount0001"}) {
            assets->addTexture(art, platform::gpu::Texture::fromColor(120, 120, 0xFF808080));
        }
        saloon->bonusGameCashReward = 3;
        saloon->tournament4Cooldown = 900;
        saloon->tournament4TimerId = std::string("tour1");
        // Together with the game's 1450 below, this makes the 50 xp that the tests expect.
        player->xp = 1500;
        model().currentGameXp = 1450.0;
        model().playerScore = 420;
        model().coinsDelta = 0;
        watch({WorldEvent::START_TOURNAMENT, UIEvent::REMOVE_PANEL, UIEvent::ADD_PANEL});
    }
    void TearDown() override {
        removeAll();
        stage.flushDeferred();
        ui::panels::PanelFactory::unregisterPanel("InvitePanel");
        ScreensFixture::TearDown();
    }

    // The bonus panel takes no random source, while the tournament panels get the invitation roll
    // before the caller's arguments. The compile-time branch keeps the unused constructor call
    // from being compiled. The panel comes back after only 0.05 s, still in its in-transition, so
    // a test that needs it settled must advance further.
    template <typename T, typename... Args>
    std::shared_ptr<T> show(Args&&... args) {
        std::shared_ptr<T> panel;
        if constexpr (std::is_same_v<T, BonusResultPanel>) {
            panel = std::make_shared<T>(share, std::forward<Args>(args)...);
        } else {
            panel = std::make_shared<T>(share, invitationRoll, std::forward<Args>(args)...);
        }
        open(panel);
        advance(0.05);
        return panel;
    }
    // Gives null when the panel has no rewards block or the block has no container named "rows",
    // so callers must check.
    static platform::gpu::Container* rows(AbstractResultPanel& panel) {
        auto* block = panel.view().rewardsBlock();
        return block != nullptr
                   ? dynamic_cast<platform::gpu::Container*>(block->getChildByName("rows"))
                   : nullptr;
    }
    static std::string value(AbstractResultPanel& panel, const std::string& key) {
        auto* list = rows(panel);
        auto* field =
            list != nullptr
                ? dynamic_cast<platform::gpu::TextField*>(list->getChildByName(key + "Value"))
                : nullptr;
        return field != nullptr ? field->text() : "<none>";
    }
    // Starts the "4 vs 4" cooldown as a tournament just now would.
    void coolingDown() {
        // The cooldown starts at the current server time, so its full 900 are still to run. The
        // new map replaces the old one and holds only the "4 vs 4" timer.
        player->cooldown =
            frame::vos::PlayerVO::CooldownMap{{"tour1", model().currentServerTime.get()}};
    }

    RecordingShare share;
    // Every roll of the invitation chance comes out 0.25.
    frame::core::utils::ScriptedRandomSource invitationRoll{{0.25}};
};

TEST_F(TournamentResultsTest, BonusPanelShowsThreeRowsWithTheSaloonsTicketsWhateverTheDeltas) {
    auto panel = show<BonusResultPanel>();
    // The starting xp is the player's 1500 less the game's 1450.
    EXPECT_EQ(value(*panel, "xp"), "50");
    EXPECT_EQ(value(*panel, "coins"), "0");
    EXPECT_EQ(value(*panel, "tickets"), "3");
    model().coinsDelta = 250;
    // Setting the delta directly replaces the computed 50, which shows that the row is bound and
    // not filled once.
    model().setXpDelta(70);
    advance(0.05);
    EXPECT_EQ(value(*panel, "coins"), "250") << "the rows follow the deltas";
    EXPECT_EQ(value(*panel, "xp"), "70");
    EXPECT_EQ(value(*panel, "tickets"), "3") << "the third row stays the saloon's reward";
    EXPECT_TRUE(panel->ticketsReported());
    ASSERT_NE(panel->shareButton(), nullptr);
    ASSERT_NE(panel->mascot(), nullptr);
    EXPECT_EQ(panel->view().tournamentBlock(), nullptr);
    EXPECT_TRUE(model().gameFinished.get());
}

TEST_F(TournamentResultsTest, TournamentPanelsShowTheCupBlockAndTwoRows) {
    struct Case {
        bool lost;
        int entrants;
    };
    for (const Case& c : {Case{false, 8}, Case{false, 16}, Case{true, 8}, Case{true, 16}}) {
        SCOPED_TRACE(std::to_string(c.entrants) + (c.lost ? " lost" : " won"));
        // Set again on each pass, so that the expected 50 xp does not depend on what the previous
        // panel did to the model.
        model().currentGameXp = 1450.0;
        // The cast gives both branches the same pointer type; the lose panel is a kind of result
        // panel, so the checks below serve both.
        std::shared_ptr<TournamentResultPanel> panel =
            c.lost ? std::static_pointer_cast<TournamentResultPanel>(
                         show<TournamentLosePanel>(c.entrants))
                   : show<TournamentResultPanel>(c.entrants);
        model().coinsDelta = 400;
        advance(0.05);
        ASSERT_NE(panel->block(), nullptr);
        EXPECT_EQ(panel->block()->isWinner(), !c.lost);
        EXPECT_EQ(value(*panel, "xp"), "50");
        EXPECT_EQ(value(*panel, "coins"), "400");
        // Tickets are a row of the bonus panel; here the lookup must find no such field.
        EXPECT_EQ(value(*panel, "tickets"), "<none>");
        ASSERT_NE(panel->button(), nullptr);
        EXPECT_EQ(panel->button()->name(), c.lost ? "play_again" : "share");
        ASSERT_NE(panel->mascot(), nullptr);
        EXPECT_EQ(panel->mascot()->parent(), panel->block()) << "the mascot stands on the cup";
        // The old panel is removed and given time to finish before the coins go back to 0, so the
        // next case starts from an empty stage.
        removeAll();
        stage.flushDeferred();
        advance(1);
        model().coinsDelta = 0;
    }
}

TEST_F(TournamentResultsTest, PlayAgainStartsTheSameSizeOnlyAfterThePanelHasLeft) {
    for (int entrants : {8, 16}) {
        SCOPED_TRACE(entrants);
        // Events from the first size would otherwise be counted again for the second.
        raised.clear();
        auto panel = show<TournamentLosePanel>(entrants);
        advance(1);
        panel->clickHandler("play_again");
        // Nothing has advanced since the click, so at this point only the removal may have been
        // asked for; the start has to wait until the panel is out.
        EXPECT_TRUE(raisedOf(WorldEvent::START_TOURNAMENT).empty());
        auto removals = raisedOf(UIEvent::REMOVE_PANEL);
        ASSERT_EQ(removals.size(), 1u);
        advance(2);
        auto starts = raisedOf(WorldEvent::START_TOURNAMENT);
        ASSERT_EQ(starts.size(), 1u) << "the tournament starts once the panel has gone";
        // The event carries players per side, so 8 entrants give 4 and 16 give 8. The cast needs
        // exactly a 32-bit integer and throws on another type.
        EXPECT_EQ(std::any_cast<std::int32_t>(starts[0].data), entrants / 2);
        EXPECT_EQ(live("TournamentLosePanel"), nullptr);
        EXPECT_TRUE(madeOf("SaloonsPanel").empty()) << "play again does not open the lobby";
        EXPECT_TRUE(panel->replayed());
    }
}

TEST_F(TournamentResultsTest, PlayAgainUnderTheTournamentCooldownOpensThePopupWhoseUnlockStarts) {
    for (int entrants : {8, 16}) {
        SCOPED_TRACE(entrants);
        raised.clear();
        made.clear();
        // The cooldown must be running before the click, since it decides between a start and the
        // popup. Its map has no timer of its own for 16 entrants, so the second pass proves that
        // the shared one is used.
        coolingDown();
        auto panel = show<TournamentLosePanel>(entrants);
        panel->clickHandler("play_again");
        advance(0.5);
        auto popups = madeOf("WaitOrUnlockPanel");
        ASSERT_EQ(popups.size(), 1u) << "the \"4 vs 4\" cooldown gates both sizes";
        // The fallback is true, so a descriptor that lacks the key fails the check instead of
        // passing by accident.
        EXPECT_EQ(popups[0]->request.descriptor.value("pvp", true), false);
        EXPECT_TRUE(raisedOf(WorldEvent::START_TOURNAMENT).empty());
        EXPECT_NE(live("TournamentLosePanel"), nullptr) << "the result panel stays";
        ASSERT_TRUE(popups[0]->request.buttonCallback);
        // Calling the callback stands for the popup's unlock. The test leaves the cooldown in the
        // player's record, so the start that follows does not depend on the test clearing it.
        popups[0]->request.buttonCallback();
        advance(2);
        auto starts = raisedOf(WorldEvent::START_TOURNAMENT);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(std::any_cast<std::int32_t>(starts[0].data), entrants / 2);
        removeAll();
        stage.flushDeferred();
        player->cooldown = std::nullopt;
    }
}

TEST_F(TournamentResultsTest, SharesCloseToTheLobbyAndPostTheCoins) {
    // The delta is set before the panel opens, and the same 120 must reach the share.
    model().coinsDelta = 120;
    auto bonus = show<BonusResultPanel>();
    bonus->clickHandler("share");
    advance(2);
    EXPECT_EQ(share.bonus, std::vector<int>{120});
    EXPECT_EQ(madeOf("SaloonsPanel").size(), 1u);
    removeAll();
    stage.flushDeferred();
    // The first panel has already made a lobby; clearing the record lets the second count start
    // from nothing.
    made.clear();
    model().coinsDelta = 120;
    auto tourney = show<TournamentResultPanel>(8);
    tourney->clickHandler("share");
    advance(2);
    EXPECT_EQ(share.tourney, std::vector<int>{120});
    EXPECT_EQ(madeOf("SaloonsPanel").size(), 1u);
}

TEST_F(TournamentResultsTest, AStatisticsPanelGoneMidTransitionLeavesNoCallback) {
    auto bonus = show<BonusResultPanel>();
    auto tourney = show<TournamentResultPanel>(16);
    // Both are still in their in-transitions.
    removeAll();
    stage.flushDeferred();
    // The weak pointers are taken before the test drops its own strong ones, so after that only a
    // leftover tween or callback could keep a panel alive.
    std::weak_ptr<BonusResultPanel> weakBonus = bonus;
    std::weak_ptr<TournamentResultPanel> weakTourney = tourney;
    bonus.reset();
    tourney.reset();
    // Three seconds run past the transitions that were cut short, giving a leftover tween its
    // chance to fire.
    advance(3);
    EXPECT_TRUE(weakBonus.expired()) << "a tween still holds the bonus panel";
    EXPECT_TRUE(weakTourney.expired()) << "a tween still holds the tournament panel";
    // Changing the deltas after the panels are gone would reach any binding that had stayed
    // behind.
    model().coinsDelta = 999;
    model().setXpDelta(5);
    advance(0.1);
}

TEST_F(TournamentResultsTest, TheInvitationChanceIsRolledOncePerRunAndNeverAfterPlayAgain) {
    share.signedIn = true;
    StatsVars::instance().user_won = true;
    // The scripted roll of 0.25 is below 0.5 and the player is signed in with a win, so only play
    // again can hold the invitation back here.
    model().inviteChance = 0.5;
    auto replayed = show<TournamentLosePanel>(8);
    replayed->clickHandler("play_again");
    advance(2);
    EXPECT_TRUE(madeOf("InvitePanel").empty()) << "never after play again";
    EXPECT_TRUE(TournamentResultPanel::isInvitePanelShows) << "the chance is used up anyway";
    // Clearing the flag stands for a new run of the app, since the flag is what remembers that the
    // chance was used.
    TournamentResultPanel::isInvitePanelShows = false;
    auto won = show<TournamentResultPanel>(8);
    won->clickHandler("close");
    advance(2);
    EXPECT_EQ(madeOf("InvitePanel").size(), 1u);
    // The flag is still set from the panel before, so this one makes no second invitation although
    // the other conditions hold.
    auto again = show<TournamentResultPanel>(8);
    again->clickHandler("close");
    advance(2);
    EXPECT_EQ(madeOf("InvitePanel").size(), 1u) << "at most once per run";

    // A new run: the roll must fall below the chance, and the player must be signed in.
    struct Case {
        double chance;
        bool signedIn;
    };
    // Each case fails on one condition. A roll of 0.25 is not below a chance of 0.25, so equality
    // loses; with 0.9 the roll would pass, but the player is not signed in.
    for (const Case& c : {Case{0.25, true}, Case{0.9, false}}) {
        removeAll();
        stage.flushDeferred();
        TournamentResultPanel::isInvitePanelShows = false;
        model().inviteChance = c.chance;
        share.signedIn = c.signedIn;
        auto panel = show<TournamentResultPanel>(8);
        panel->clickHandler("close");
        advance(2);
        // The record is not cleared in this test, so the 1 is the earlier invitation and means
        // that this case added none.
        EXPECT_EQ(madeOf("InvitePanel").size(), 1u)
            << "chance " << c.chance << ", signed in " << c.signedIn;
        // The flag is set even when no invitation opens: a failed attempt uses up the run's chance
        // too.
        EXPECT_TRUE(TournamentResultPanel::isInvitePanelShows);
    }
}

}  // namespace
