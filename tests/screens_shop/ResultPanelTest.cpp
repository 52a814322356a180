// The head-to-head result panels: reward rows bound to the deltas, the
// 15-s rematch window with its status line, the rematch and cancel records.
#include <gtest/gtest.h>

#include "frame/core/events/WorldEvent.h"
#include "frame/vos/UserVO.h"
#include "screens/shop/results/PvPLosePanel.h"
#include "screens/shop/results/PvPResultPanel.h"
#include "services/stats/StatsVars.h"
#include "support/ScreensFixture.h"
#include "ui/controls/GpuAvatarGame.h"
#include "ui/panels/AlertPanel.h"

namespace {

using frame::core::events::WorldEvent;
using screens::shop::results::PvPLosePanel;
using screens::shop::results::PvPResultPanel;
using services::stats::StatsVars;

// Keeps the coins of each share call in order instead of sharing anything, so a test can count the
// calls.
class RecordingShare final : public screens::shop::results::ResultShare {
public:
    void shareWinDuel(int coins) override { shared.push_back(coins); }
    std::vector<int> shared;
};

// Sets the stage for a finished game, 420 to 310 against Grace_H. The panel class a test opens,
// not these scores, makes it the winner's or the loser's view.
class ResultPanelTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The statistics and the avatar's statics outlive a single test. Without a reset, coins
        // already awarded or temporary ids already given out could leak into the next one.
        StatsVars::instance() = StatsVars();
        ui::controls::GpuAvatarGame::resetStatics();
        // Against the 1450 xp noted for the current game this makes a gain of 50, which is what
        // the xp row is expected to show.
        player->xp = 1500;
        model().currentGameXp = 1450.0;
        model().playerScore = 420;
        model().opponentScore = 310;
        model().opponentName = std::string("Grace_H");
        model().opponentFbId = std::string("77");
        model().opponentFlag = std::string("us");
        model().opponentSaloons = std::vector<std::string>{"s1", "s2"};
        model().isVirtual = false;
        watch({WorldEvent::REMATCH, WorldEvent::CANCEL_REMATCH, WorldEvent::JOIN_SALOON,
               frame::core::events::UIEvent::REMOVE_PANEL});
    }
    void TearDown() override {
        // Panels go first and the deferred work is flushed after them, while the fixture they
        // depend on is still whole.
        removeAll();
        stage.flushDeferred();
        ScreensFixture::TearDown();
    }

    // The share recorder is put before the test's own arguments. The 0.05 s gives the panel its
    // first bit of time and is short enough for the countdown to still read 00:15.
    template <typename T, typename... Args>
    std::shared_ptr<T> show(Args&&... args) {
        auto panel = std::make_shared<T>(share, std::forward<Args>(args)...);
        open(panel);
        advance(0.05);
        return panel;
    }
    // Looks a row up by its name on the display tree: "xp" is found as "xpValue" inside "rows".
    // Any missing step gives null, so tests check the pointer before they read the text.
    static platform::gpu::TextField* value(PvPResultPanel& panel, const std::string& key) {
        auto* block = panel.view().rewardsBlock();
        if (block == nullptr) {
            return nullptr;
        }
        auto* rows = dynamic_cast<platform::gpu::Container*>(block->getChildByName("rows"));
        return rows != nullptr
                   ? dynamic_cast<platform::gpu::TextField*>(rows->getChildByName(key + "Value"))
                   : nullptr;
    }

    RecordingShare share;
};

TEST_F(ResultPanelTest, RewardRowsFollowTheDeltasAndTheGameIsFinished) {
    // Set to false on purpose, so that the true found below can only come from opening the panel.
    model().gameFinished = false;
    model().coinsDelta = 0;
    auto panel = show<PvPResultPanel>(false, &model());
    EXPECT_TRUE(model().gameFinished.get());
    EXPECT_FALSE(model().firstGameInProgress.get());
    ASSERT_NE(value(*panel, "xp"), nullptr);
    EXPECT_EQ(value(*panel, "xp")->text(), "50") << "xp gained since the game was shown";
    ASSERT_NE(value(*panel, "coins"), nullptr);
    EXPECT_EQ(value(*panel, "coins")->text(), "0");
    EXPECT_EQ(StatsVars::instance().coins_awarded, 0);

    // The server's answer to the result arrives after the panel is shown.
    model().coinsDelta = 900;
    // No time is advanced between the change and this check, so the row has to follow the delta
    // directly and not on a later tick.
    EXPECT_EQ(value(*panel, "coins")->text(), "900") << "the coins row did not follow the delta";
    EXPECT_EQ(StatsVars::instance().coins_awarded, 900);
    // The xp noted for the game has caught up with the player's 1500, so the same 50 would not be
    // counted again.
    EXPECT_DOUBLE_EQ(model().currentGameXp.get(), 1500.0);
}

TEST_F(ResultPanelTest, CardsShowBothPlayersWithTheWinnersGoldCard) {
    model().opponentFbId = std::string();
    auto panel = show<PvPResultPanel>(false, &model());
    const auto& cards = panel->view().cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->gold(), 1) << "the winner's card is gold with its medal on the left";
    EXPECT_EQ(cards[1]->gold(), 0);
    EXPECT_EQ(cards[0]->nameText()->text(), "Ada") << "names end at their first '_'";
    EXPECT_EQ(cards[1]->nameText()->text(), "Grace");
    EXPECT_EQ(cards[0]->scoreText()->text(), "420");
    EXPECT_EQ(cards[1]->user().uid, "tmp1") << "an opponent without an id gets a temporary one";
    // The temporary id stays on the card; the record for the server names such an opponent "0".
    EXPECT_EQ(panel->rematchRecord(true)["id"], "0");
}

TEST_F(ResultPanelTest, AnUnansweredWindowExpiresOnceAndCancelsTheRematchOnce) {
    auto panel = show<PvPResultPanel>(false, &model());
    EXPECT_EQ(panel->statusTxt()->key(), "rematch_in_progress");
    EXPECT_EQ(panel->timerTxt()->text(), "Time Left: 00:15");
    // Together with the 0.05 s from show() this makes 14.35 s, just short of the limit. The next
    // step of 0.8 s brings it to 15.15 s, past the end of the window.
    advance(14.3);
    EXPECT_EQ(panel->statusTxt()->key(), "rematch_in_progress") << "expired before 14.5 s";
    EXPECT_TRUE(raisedOf(WorldEvent::CANCEL_REMATCH).empty());
    advance(0.8);
    EXPECT_EQ(panel->statusTxt()->key(), "rematch_expired");
    EXPECT_EQ(panel->timerTxt()->text(), "");
    // Extra time after the expiry, in which a timer still running would raise a second cancel.
    advance(3);
    auto cancels = raisedOf(WorldEvent::CANCEL_REMATCH);
    ASSERT_EQ(cancels.size(), 1u);
    const auto& record = std::any_cast<const nlohmann::json&>(cancels[0].data);
    // A cancel carries no outcome, unlike the rematch record, which says who won.
    EXPECT_FALSE(record.contains("victory"));
    EXPECT_EQ(record["salloons"], (nlohmann::json{"s1", "s2"}));
    EXPECT_EQ(record["saloonId"], "s1");
    ASSERT_NE(panel->shareButton(), nullptr) << "the winner gets the share button";
    EXPECT_FALSE(panel->replayButton()->visible());
    // Closing afterwards sends nothing more and returns to the lobby.
    tap(*panel->gpuView->closeBtn());
    advance(1);
    EXPECT_EQ(raisedOf(WorldEvent::CANCEL_REMATCH).size(), 1u);
    EXPECT_FALSE(madeOf("SaloonsPanel").empty()) << "closing did not bring the lobby back";
}

TEST_F(ResultPanelTest, ClosingInsideTheWindowCancelsTheRematchAndOpensTheLobby) {
    auto panel = show<PvPResultPanel>(false, &model());
    advance(2);
    tap(*panel->gpuView->closeBtn());
    advance(1);
    EXPECT_EQ(raisedOf(WorldEvent::CANCEL_REMATCH).size(), 1u);
    EXPECT_EQ(madeOf("SaloonsPanel").size(), 1u);
    EXPECT_EQ(live("PvPResultPanel"), nullptr);
    // With the 3 s already spent this goes past the 15-s window, so an expiry still pending would
    // show up as a second cancel.
    advance(20);
    EXPECT_EQ(raisedOf(WorldEvent::CANCEL_REMATCH).size(), 1u) << "a closed panel ticked on";
}

TEST_F(ResultPanelTest, PlayAgainJoinsTheSaloonAndRaisesOneRematch) {
    auto panel = show<PvPLosePanel>(&model());
    advance(1);
    tap(*panel->replayButton());
    // Both events are read straight after the tap, without advancing the clock, so they must be
    // raised by the press itself.
    auto joins = raisedOf(WorldEvent::JOIN_SALOON);
    auto rematches = raisedOf(WorldEvent::REMATCH);
    ASSERT_EQ(joins.size(), 1u);
    ASSERT_EQ(rematches.size(), 1u);
    const auto& record = std::any_cast<const nlohmann::json&>(rematches[0].data);
    EXPECT_EQ(record["victory"], false) << "the loser's record says it lost";
    EXPECT_EQ(record["id"], "77");
    // The record keeps the full name, though the cards cut it at the first '_'.
    EXPECT_EQ(record["name"], "Grace_H");
    // The press does not change the status at once; the new line appears only when the clock has
    // moved on, as the 0.6 s below show.
    EXPECT_EQ(panel->statusTxt()->key(), "rematch_in_progress");
    advance(0.6);
    EXPECT_EQ(panel->statusTxt()->key(), "waitingOpponentRematch");
    // Further presses and checks raise nothing more.
    tap(*panel->replayButton());
    advance(2);
    EXPECT_EQ(raisedOf(WorldEvent::REMATCH).size(), 1u);
}

TEST_F(ResultPanelTest, TooFewTicketsOrCoinsShowTheirShopInsteadOfARematch) {
    // Each case is short of one thing only: 1 ticket with plenty of coins, or 100 coins with
    // plenty of tickets. This ties each alert and shop to its own cause.
    struct Case {
        const char* name;
        bool win;
        std::int32_t cash;
        std::int32_t coins;
        const char* design;
        const char* shop;
    } cases[] = {
        {"loser short of tickets", false, 1, 1000, "alert_outOfTickets", "PurchaseCashPanel"},
        {"winner short of coins", true, 5, 100, "alert_outOfCoins", "PurchaseCoinsPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the records of the round before must be cleared or the
        // counts of one would be wrong.
        raised.clear();
        made.clear();
        player->cash = c.cash;
        player->coins = c.coins;
        std::shared_ptr<PvPResultPanel> panel;
        if (c.win) {
            panel = show<PvPResultPanel>(false, &model());
        } else {
            panel = show<PvPLosePanel>(&model());
        }
        tap(*panel->replayButton());
        advance(0.4);
        auto alert = liveAs<ui::panels::AlertPanel>("AlertPanel");
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->design(), c.design);
        EXPECT_TRUE(raisedOf(WorldEvent::REMATCH).empty());
        // The alert's button opens the shop; a purchase that brings enough retries.
        ASSERT_FALSE(alert->view().buttons().empty());
        tap(*alert->view().buttons()[0]);
        advance(0.4);
        auto shops = madeOf(c.shop);
        ASSERT_EQ(shops.size(), 1u);
        // The balances are raised first because the callback tries the rematch again with whatever
        // the player has then. Calling it directly plays the part of a finished purchase.
        player->cash = 5;
        player->coins = 1000;
        shops[0]->request.buttonCallback();
        EXPECT_EQ(raisedOf(WorldEvent::REMATCH).size(), 1u) << "the purchase did not retry";
        // The panels of this round must be gone before the next, which looks its alert up by the
        // same name.
        removeAll();
        advance(1);
    }
}

TEST_F(ResultPanelTest, AWinnerAgainstABotIsRefusedWithoutARequest) {
    // Set before the panel is made, so the panel knows from the start that the opponent is a bot.
    model().isVirtual = true;
    auto panel = show<PvPResultPanel>(false, &model());
    tap(*panel->replayButton());
    advance(0.6);
    EXPECT_TRUE(raisedOf(WorldEvent::REMATCH).empty());
    EXPECT_EQ(panel->statusTxt()->key(), "rematch_refused_by_opponent");
    EXPECT_NE(panel->shareButton(), nullptr);
    EXPECT_EQ(liveAs<ui::panels::AlertPanel>("AlertPanel"), nullptr)
        << "a refusal the player never asked for shows no alert";
    tap(*panel->shareButton());
    EXPECT_EQ(share.shared.size(), 1u);
}

TEST_F(ResultPanelTest, TheOpponentsRefusalShowsTheAlertOnlyAfterTheRequest) {
    auto panel = show<PvPLosePanel>(&model());
    // The request has to come before the refusal: the alert is shown only to a player who asked
    // for a rematch.
    tap(*panel->replayButton());
    WorldEvent refused(WorldEvent::REMATCH_CANCELLED);
    core->dispatchEvent(refused);
    advance(0.6);
    auto alert = liveAs<ui::panels::AlertPanel>("AlertPanel");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->design(), "alert_challengeDenied");
    EXPECT_EQ(panel->statusTxt()->key(), "rematch_refused_by_opponent");
    EXPECT_FALSE(panel->isActive());
    tap(*panel->gpuView->closeBtn());
    advance(1);
    // The refusal has already ended the window, so closing has nothing left to cancel.
    EXPECT_TRUE(raisedOf(WorldEvent::CANCEL_REMATCH).empty());
}

TEST_F(ResultPanelTest, AnOpponentWhoLeftEndsTheWindowAtOnce) {
    // The first argument says that the opponent has left, so the panel opens with no countdown and
    // a close sends no cancel.
    auto panel = show<PvPResultPanel>(true, &model());
    EXPECT_EQ(panel->statusTxt()->key(), "opponent_left");
    EXPECT_EQ(panel->timerTxt()->text(), "");
    EXPECT_NE(panel->shareButton(), nullptr);
    tap(*panel->gpuView->closeBtn());
    advance(1);
    EXPECT_TRUE(raisedOf(WorldEvent::CANCEL_REMATCH).empty());
}

TEST_F(ResultPanelTest, TheLoserCountsAWinForTheOpponentAmongPlayingFriends) {
    auto friendUser = std::make_shared<frame::vos::UserVO>();
    friendUser->userId = std::string("77");
    friendUser->wins = 3.0;
    auto other = std::make_shared<frame::vos::UserVO>();
    other->userId = std::string("78");
    other->wins = 3.0;
    // The opponent is found by id: "77" matches the model's opponentFbId and goes from 3 wins to
    // 4, while "78" has to stay at 3.
    model().playingFriends = std::vector<frame::vos::UserPtr>{friendUser, other};
    show<PvPLosePanel>(&model());
    EXPECT_DOUBLE_EQ(friendUser->wins.get(), 4.0);
    EXPECT_DOUBLE_EQ(other->wins.get(), 3.0);
    EXPECT_FALSE(StatsVars::instance().user_won);
}

TEST_F(ResultPanelTest, APanelRemovedDuringItsWindowLeavesNothingRunning) {
    auto panel = show<PvPResultPanel>(false, &model());
    // Starts the opening transition, so that the removal catches the panel with both an animation
    // and its countdown under way.
    panel->playCustomInTransition();
    removeAll();
    stage.flushDeferred();
    // Gives up the test's own reference, so that it does not keep the panel alive during the 20 s
    // that follow. Unlike a close by the player, a removal must raise no cancel at all.
    panel.reset();
    advance(20);
    EXPECT_TRUE(raisedOf(WorldEvent::CANCEL_REMATCH).empty())
        << "a removed panel's tick ran on and expired the window";
}

}  // namespace
