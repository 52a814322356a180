// The HUD: the level bar and hint by the level thresholds, the counters
// following the player, the shops behind "+" and hiding during a game.
#include <gtest/gtest.h>

#include "engine/table/TableModel.h"
#include "frame/core/events/UIEvent.h"
#include "screens/lobby/GpuHUDView.h"
#include "screens/lobby/HUDView.h"
#include "support/LobbyFixture.h"
#include "ui/controls/GpuTooltip.h"

namespace lobbytest {
namespace {

using screens::lobby::GpuHUDView;

TEST(HudXp, TheBarAndTheHintFollowTheThresholds) {
    const std::vector<double> levels = {0, 100, 250, 450};
    struct Case {
        double xp;
        int percent;
        long long toNext;
    };
    // 175 lies half way between 100 and 250; the bar starts at 1 and not at 0, which gives 51, and
    // 250 - 175 = 75 points are missing. From the last threshold on the bar stays at 100, while
    // the missing points go below zero: 450 - 600 = -150.
    for (const Case& c : {Case{175, 51, 75}, Case{100, 1, 150}, Case{249, 99, 1}, Case{0, 1, 100},
                          Case{450, 100, 0}, Case{600, 100, -150}}) {
        SCOPED_TRACE(c.xp);
        const GpuHUDView::XpState state = GpuHUDView::xpState(levels, c.xp, c.xp);
        EXPECT_EQ(state.percent, c.percent);
        EXPECT_EQ(state.xpToNext, c.toNext);
    }
    // With a single threshold there is no next level to measure against, so the bar stays at its
    // minimum of 1.
    EXPECT_EQ(GpuHUDView::xpState({0}, 50, 50).percent, 1)
        << "a table without a span shows an empty bar";
}

class HudTest : public LobbyFixture {
protected:
    GpuHUDView& hud() { return *lobbyView().hud()->view(); }
};

TEST_F(HudTest, TheCountersFollowThePlayerAndALevelUpShowsAtOnce) {
    openLobby();
    EXPECT_EQ(hud().coinIndicator()->text()->text(), "500");
    EXPECT_EQ(hud().cashIndicator()->text()->text(), "5");
    EXPECT_EQ(hud().xpIndicator()->text()->text(), "Lv. 1");
    player().coins = 1234567;
    EXPECT_EQ(hud().coinIndicator()->text()->text(), "1234567") << "plain digits, no separators";
    // Points and level are two separate fields. Once both are written the bar shows the 51 worked
    // out in the threshold test, and the hint names 75 points and level 3, the level after the
    // present one.
    player().xp = 175;
    player().level = 2;
    EXPECT_EQ(hud().xpIndicator()->text()->text(), "Lv. 2");
    EXPECT_EQ(hud().xpIndicator()->progress(), 51);
    auto& tooltip = *hud().xpIndicator()->hint()->tooltip();
    tooltip.setShow(true);
    EXPECT_EQ(tooltip.text()->key(), "xp_tooltip");
    EXPECT_EQ(tooltip.text()->params().at("xp"), "75");
    EXPECT_EQ(tooltip.text()->params().at("level"), "3");
}

TEST_F(HudTest, PlusOpensTheShopsAndTwoTapsAskTwice) {
    watch({frame::core::events::UIEvent::ADD_PANEL});
    openLobby();
    // Drops whatever was requested while the lobby opened, so the list below holds the three taps
    // alone, in their order.
    log.clear();
    tap(*hud().coinIndicator()->addButton());
    tap(*hud().cashIndicator()->addButton());
    tap(*hud().cashIndicator()->addButton());
    EXPECT_EQ(
        requestedPanels(),
        (std::vector<std::string>{"PurchaseCoinsPanel", "PurchaseCashPanel", "PurchaseCashPanel"}));
}

TEST_F(HudTest, TheHudHidesWhileAnOpponentTableExists) {
    openLobby();
    EXPECT_TRUE(hud().visible());
    // An empty table model is enough, since only its existence counts. No time is advanced, so the
    // HUD has to react to the change itself.
    gameModel().opponentTableModel = std::make_shared<engine::table::TableModel>();
    EXPECT_FALSE(hud().visible());
    gameModel().opponentTableModel = nullptr;
    EXPECT_TRUE(hud().visible());
}

TEST_F(HudTest, APortraitStageShrinksTheWholeBar) {
    // The size is set before the lobby opens, so the HUD is laid out for the narrow stage from the
    // start. The scale applies to the whole bar, and the indicators keep their order from left to
    // right: coins, cash, level.
    ui::gpu::UiContext::resize(600, 1000);
    openLobby();
    EXPECT_LT(hud().scaleX(), 1);
    EXPECT_FLOAT_EQ(hud().x(), 3);
    EXPECT_LT(hud().coinIndicator()->x(), hud().cashIndicator()->x());
    EXPECT_LT(hud().cashIndicator()->x(), hud().xpIndicator()->x());
}

}  // namespace
}  // namespace lobbytest
