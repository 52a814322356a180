// The End button's question in the whole app, against the local servers: each
// of its two buttons says what pressing it does. The yellow one, which costs a
// ticket, plays a magic joker and the game goes on; the red one ends the game.
#include <gtest/gtest.h>

#include <string>

#include "AppHarness.h"
#include "frame/locale/Loc.h"

namespace {

using frame::core::events::WorldEvent;
using screens::game::panels::Game;

// Drives a bot game from guest login to its end and presses both answers of the End question in
// turn. Two listeners on the core count the joker and give-up events, and the player's ticket
// balance shows what the first answer cost. The order matters: the yellow button has to come first
// because the game must still be running when the question is opened again. The helpers find the
// buttons by their type keys, so their order in the panel is irrelevant.
class EndDialogE2E : public ::testing::Test, protected gamee2e::AppDriver {
protected:
    // Taps End once it is on and waits for its question.
    std::shared_ptr<ui::panels::AlertPanel> askToEnd() {
        auto* end = controls()->view()->endButton();
        EXPECT_TRUE(runUntil([&] { return end->enable(); }, 20'000)) << "End never came on";
        tap(*end);
        std::shared_ptr<ui::panels::AlertPanel> alert;
        EXPECT_TRUE(runUntil(
            [&] {
                alert = panel<ui::panels::AlertPanel>("AlertPanel");
                // A panel can be found before it is on the stage or has its buttons, so all three
                // conditions must hold before a test may tap it.
                return alert && alert->view().stage() != nullptr &&
                       alert->view().buttons().size() == 2;
            },
            20'000))
            << "End opened no question with two buttons";
        runFor(500);
        return alert;
    }
    static ui::controls::GpuButton* button(const ui::panels::AlertPanel& alert,
                                           const std::string& key) {
        // The returned pointer belongs to the alert's view, so callers keep the alert alive while
        // they use it. An unknown key gives null.
        for (const auto& candidate : alert.view().buttons()) {
            if (candidate->type() == key) {
                return candidate.get();
            }
        }
        return nullptr;
    }
    static std::string labelOf(const ui::controls::GpuButton& button) {
        // A button without a label reads as empty text and fails the comparison instead of
        // crashing.
        return button.label() != nullptr ? button.label()->text() : std::string();
    }
};

TEST_F(EndDialogE2E, TheYellowButtonPlaysAJokerForATicketAndTheRedOneEndsTheGame) {
    ASSERT_TRUE(logInAsGuest()) << "start-up never reached the first saloon";
    runFor(500);
    closeSettings();
    ASSERT_TRUE(startBotGame()) << "the match start opened no game screen";
    runFor(1500);

    int jokers = 0;
    int giveUps = 0;
    // The counters are declared before the watches that capture them by reference, so they outlive
    // both.
    auto jokerWatch =
        root->core()->listen(WorldEvent::USE_MAGIC_JOKER, [&](platform::mvc::Event&) { ++jokers; });
    auto giveUpWatch =
        root->core()->listen(WorldEvent::PLAYER_GIVE_UP, [&](platform::mvc::Event&) { ++giveUps; });

    auto alert = askToEnd();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->design(), "alert_endGame");
    ui::controls::GpuButton* goOn = button(*alert, "end_game_confirm");
    ui::controls::GpuButton* stop = button(*alert, "end_game_refuse");
    ASSERT_NE(goOn, nullptr) << "the question has no joker button";
    ASSERT_NE(stop, nullptr) << "the question has no button that ends the game";
    EXPECT_EQ(labelOf(*stop), "End game") << "the red button ends the game";
    EXPECT_EQ(labelOf(*goOn), "Joker & play on")
        << "the yellow button plays a joker and the game goes on";
    EXPECT_EQ(alert->view().buttonArt("end_game_refuse", ""), "PanelsRed");
    EXPECT_EQ(alert->view().buttonArt("end_game_confirm", ""), "PanelsTicketsYellow");
    EXPECT_TRUE(screenshot("game-e2e-end-dialog.png")) << "the question was not drawn";

    // The yellow button: a ticket buys a joker, the game goes on.
    const std::int32_t tickets = model().player.get()->cash.get();
    // The balance has to be read before this tap, since the later check is a difference: 50
    // tickets at a price of 5 must leave 45.
    tap(*goOn);
    ASSERT_TRUE(runUntil([&] { return panel("AlertPanel") == nullptr; }, 20'000))
        << "the question stayed after its yellow button";
    // The question closing does not prove the joker was played, so the game gets time to play and
    // charge it before the counters are read.
    runFor(4500);
    EXPECT_EQ(jokers, 1) << "the yellow button played no joker";
    EXPECT_EQ(giveUps, 0) << "the yellow button ended the game";
    EXPECT_EQ(model().player.get()->cash.get(), tickets - model().magicJokerPrice.get())
        << "the joker was not paid with its ticket price";
    ASSERT_NE(panel<Game>("Game"), nullptr) << "the game screen went after the yellow button";
    EXPECT_TRUE(model().isPlaying.get()) << "the game stopped after the yellow button";

    // The red button: the game ends.
    alert = askToEnd();
    ASSERT_NE(alert, nullptr);
    // The earlier pointer belonged to the first question's view, so the button is looked up again
    // in the new one.
    stop = button(*alert, "end_game_refuse");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(labelOf(*stop), "End game");
    tap(*stop);
    ASSERT_TRUE(runUntil([&] { return giveUps == 1; }, 20'000))
        << "the red button did not end the game";
    // The counter was not reset: 1 is still the yellow button's joker, and a second one would make
    // it 2.
    EXPECT_EQ(jokers, 1) << "the red button played a joker";
    EXPECT_FALSE(controls()->view()->endButton()->enable()) << "End came back after the end";
}

}  // namespace
