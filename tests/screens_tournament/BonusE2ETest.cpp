// The bonus game in the whole app against the local servers, played by
// touches: the lobby's bonus button opens the solo round, a card goes to a
// foundation, End ends it, and the bonus result panel shows the coins the
// game's bar promised, which the server paid, and the saloon's tickets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TournamentAppFixture.h"
#include "frame/locale/Loc.h"
#include "platform/gpu/TextField.h"
#include "screens/game/controls/GpuGameBonusBar.h"
#include "screens/game/controls/GpuTableControlsView.h"
#include "screens/game/controls/TableControlsView.h"
#include "screens/shop/tournament/BonusResultPanel.h"

namespace {

using screens::game::controls::GpuGameBonusBar;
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
    // The bar promises the score's worth in coins plus the saloon's reward.
    GpuGameBonusBar* bar = gameControls()->view()->bonusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->labelText()->key(), "bonus_coins");
    EXPECT_EQ(bar->labelText()->text(), frame::locale::Loc::tr("bonus_coins") + ":");
    // The label follows a change of language, colon and all.
    const std::string english = bar->labelText()->text();
    frame::locale::Loc::setCurrentLanguage("fr");
    EXPECT_TRUE(runUntil([&] { return bar->labelText()->text() != english; }, 20'000))
        << "the label stayed " << english << " in French";
    EXPECT_EQ(bar->labelText()->text(), frame::locale::Loc::tr("bonus_coins") + ":");
    frame::locale::Loc::setCurrentLanguage("en");
    EXPECT_TRUE(runUntil([&] { return bar->labelText()->text() == english; }, 20'000))
        << "the label did not come back to English";
    ASSERT_NE(bar->progressBar(), nullptr);
    EXPECT_GT(bar->progress(), 0) << "a scored card filled none of the bar";
    runFor(500);
    screenshot("bonus-e2e-bar");
    const auto saloon = model().currentSaloon.get();
    // What the bar shows when End is pressed (auto-play may score meanwhile).
    int promised = -1;
    subscriptions.add(root->core()->listen(
        frame::core::events::WorldEvent::PLAYER_GIVE_UP, [&](platform::mvc::Event&) {
            const int expected = static_cast<int>(
                std::lround(model().playerScore.get() * saloon->bonusPointsToCoins.get() +
                            saloon->bonusGameCoinsReward.get()));
            EXPECT_GT(model().playerScore.get(), 0);
            EXPECT_EQ(bar->coinsText()->text(), std::to_string(expected));
            promised = expected;
        }));
    ASSERT_TRUE(endTheGameByTouch());
    ASSERT_GE(promised, 0) << "End never ended the game";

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

    // The first saloon's bonus: the coins the bar promised, 1 ticket and 5 xp.
    const auto after = serverRecord();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->coins, before->coins + promised) << "the server paid other coins than shown";
    EXPECT_EQ(after->cash, before->cash + 1);
    EXPECT_EQ(model().player.get()->coins.get(), after->coins);
    EXPECT_EQ(model().coinsDelta.get(), promised);
    EXPECT_NE(rewardText(*result, "coins").find(std::to_string(promised)), std::string::npos)
        << "the coins row reads " << rewardText(*result, "coins") << ", the bar showed "
        << promised;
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
    EXPECT_FALSE(model().player.get()->gameEnabled(
        saloon->bonusTimerId.get(), model().currentServerTime.get(), saloon->bonusCooldown.get()));
}

}  // namespace
