// The bonus game in the whole app against the local servers, played by
// touches: the lobby's bonus button opens the solo round, a card goes to a
// foundation, End ends it, and the bonus result panel shows the coins and
// experience the server paid and the saloon's tickets.
#include <gtest/gtest.h>

#include "TournamentAppFixture.h"
#include "screens/shop/tournament/BonusResultPanel.h"

namespace {

using screens::shop::tournament::BonusResultPanel;
using tourapp::TournamentApp;

using BonusE2E = TournamentApp;

TEST_F(BonusE2E, ABonusGameEndedByTouchShowsTheCoinsTheServerPaid) {
    startAsGuestToLobby();
    const auto before = serverRecord();
    ASSERT_TRUE(before.has_value());
    tap(salon().bonusGameBtn->button());
    ASSERT_TRUE(runUntil([&] { return live("BonusGame") != nullptr && gameControls() != nullptr; }))
        << "the bonus button opened no bonus game";
    EXPECT_EQ(model().opponentName.get(), "none");
    runFor(1500);
    ASSERT_TRUE(tapUntilACardIsOnAFoundation()) << "no tap put a card on a foundation";
    ASSERT_TRUE(endTheGameByTouch());

    std::shared_ptr<BonusResultPanel> result;
    ASSERT_TRUE(runUntil([&] {
        result = live<BonusResultPanel>("BonusResultPanel");
        return result != nullptr && result->view().rewardsBlock() != nullptr;
    })) << "the ended bonus game opened no bonus result panel";
    EXPECT_EQ(live("BonusGame"), nullptr);
    EXPECT_EQ(servers.commandCount("winGame"), 1u) << "a bonus round is reported as won";
    EXPECT_EQ(servers.commandCount("loseGame"), 0u);
    runFor(2000);
    screenshot("bonus-e2e-result");

    // The first saloon's bonus: 20 coins, 1 ticket and 5 xp.
    const auto after = serverRecord();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->coins, before->coins + 20);
    EXPECT_EQ(after->cash, before->cash + 1);
    EXPECT_EQ(model().player.get()->coins.get(), after->coins);
    EXPECT_EQ(model().coinsDelta.get(), 20);
    EXPECT_NE(rewardText(*result, "coins").find("20"), std::string::npos)
        << "the coins row reads " << rewardText(*result, "coins");
    EXPECT_NE(rewardText(*result, "tickets").find("1"), std::string::npos)
        << "the tickets row reads " << rewardText(*result, "tickets");
    EXPECT_NE(rewardText(*result, "xp").find("5"), std::string::npos)
        << "the xp row reads " << rewardText(*result, "xp");

    // Closing it brings the lobby back, its bonus button cooling down.
    auto* close = result->gpuView != nullptr ? result->gpuView->closeBtn() : nullptr;
    ASSERT_NE(close, nullptr);
    tap(*close);
    ASSERT_TRUE(runUntil([&] { return live("SaloonsPanel") != nullptr; }))
        << "closing the bonus result brought no lobby";
    const auto saloon = model().currentSaloon.get();
    EXPECT_FALSE(model().player.get()->gameEnabled(
        saloon->bonusTimerId.get(), model().currentServerTime.get(), saloon->bonusCooldown.get()));
}

}  // namespace
