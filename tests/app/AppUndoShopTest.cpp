// A paid undo without the coins for it, in the whole app against the local
// servers: the out-of-coins alert opens, and its "Buy now" opens the coin shop.
#include <gtest/gtest.h>

#include "screens_game/AppHarness.h"
#include "ui/controls/GpuButton.h"
#include "ui/panels/AlertPanel.h"

namespace {

class AppUndoShop : public ::testing::Test, protected gamee2e::AppDriver {};

TEST_F(AppUndoShop, BuyNowOnTheUndosOutOfCoinsAlertOpensTheCoinShop) {
    ASSERT_TRUE(logInAsGuest()) << failure();
    runFor(500);
    closeSettings();
    ASSERT_TRUE(startBotGame()) << "the match start opened no game screen";
    runFor(1500);
    screens::game::host::GameTable* table = controls()->playerTable();
    ASSERT_NE(table, nullptr);
    // A draw from the stock is a move that an undo can take back.
    tap(*table->deck(0)->gpuView());
    runFor(1200);
    auto* undo = controls()->view()->undoButton();
    ASSERT_TRUE(runUntil([&] { return undo->enable(); }, 20'000)) << "Undo never came on";
    ASSERT_GT(model().undoPrice.get(), 0) << "the undo is free: no alert can come";
    model().player.get()->coins = 0;
    const std::size_t snapshots = model().undo.size();
    tap(*undo);
    runFor(500);

    auto alert = panel<ui::panels::AlertPanel>("AlertPanel");
    ASSERT_NE(alert, nullptr) << "too few coins opened no alert";
    EXPECT_EQ(model().undo.size(), snapshots) << "the undo went through without coins";
    ASSERT_EQ(alert->view().buttons().size(), 1u);
    ui::controls::GpuButton* buy = alert->view().buttons()[0].get();
    EXPECT_EQ(buy->type(), "buy_now");
    tap(*buy);
    ASSERT_TRUE(runUntil([&] { return panel("PurchaseCoinsPanel") != nullptr; }, 20'000))
        << "Buy now opened no coin shop";
    EXPECT_EQ(panel("AlertPanel"), nullptr) << "the alert stayed over the shop";
}

}  // namespace
