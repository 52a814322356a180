// The game screen in the whole app, headless on a manual clock, against the
// local servers: a head-to-head game against the server's bot opens the game
// screen, the player's taps move cards, the bot's moves show on the
// opponent's foundations, the game is ended with the End button and the
// screen goes; and a first run's settings popup leads into the tutorial game.
#include <gtest/gtest.h>

#include "AppHarness.h"
#include "frame/locale/Loc.h"
#include "frame/vos/TournamentVO.h"
#include "platform/gpu/Button.h"
#include "screens/game/chat/DropBox.h"
#include "screens/game/chat/GpuChatView.h"
#include "screens/game/chat/PrivateChatView.h"
#include "screens/game/settings/GpuSettingsView.h"
#include "ui/gpu/UiContext.h"

namespace {

using frame::core::events::WorldEvent;
using screens::game::panels::Game;
using screens::game::panels::GameBase;

class GameScreenE2E : public ::testing::Test, protected gamee2e::AppDriver {
protected:
    void logIn() { ASSERT_TRUE(logInAsGuest()) << "start-up never reached the first saloon"; }
    void screenshot(const std::string& name) {
        ASSERT_TRUE(AppHarness::screenshot(name)) << name << " was not drawn";
    }
};

TEST_F(GameScreenE2E, AHeadToHeadGameAgainstTheServersBotOpensPlaysEndsAndGoes) {
    logIn();
    runFor(500);
    closeSettings();

    ASSERT_TRUE(startBotGame()) << "the match start opened no game screen";
    EXPECT_TRUE(GameBase::GAME_IS_OPEN);
    EXPECT_TRUE(screens::game::panels::GpuGameView::IS_ASSETS_LOADED);
    screens::game::host::GameTable* table = controls()->playerTable();
    ASSERT_NE(table, nullptr);
    runFor(1500);

    // Taps: every column top, then the stock, until a card reaches a foundation.
    const auto playerTable = model().playerTableModel.get();
    ASSERT_NE(playerTable, nullptr);
    std::vector<std::string> moves;
    auto watch = root->core()->listen(
        WorldEvent::SEND_MOVE, [&](platform::mvc::Event& event) { moves.push_back(event.type()); });
    for (int round = 0; round < 12 && foundationCards(playerTable) == 0; ++round) {
        for (std::size_t column = 6; column <= 12 && foundationCards(playerTable) == 0; ++column) {
            auto* deck = table->deck(column);
            ASSERT_NE(deck, nullptr);
            auto card = deck->lastCard();
            if (card && card->stage() != nullptr) {
                tap(*card);
                runFor(1200);
                ASSERT_EQ(tableMismatch(), "") << "after a tap on column " << column - 5;
            }
        }
        if (foundationCards(playerTable) == 0) {
            tap(*table->deck(0)->gpuView());
            runFor(1200);
            ASSERT_EQ(tableMismatch(), "") << "after a draw";
        }
    }
    EXPECT_FALSE(moves.empty()) << "no tap made a move";
    ASSERT_GT(foundationCards(playerTable), 0u) << "no card reached a foundation by taps";
    EXPECT_GT(model().playerScore.get(), 0);

    const auto& player = model().player.get();
    // A paid undo is charged once; a draw from the stock is a move it can take back.
    tap(*table->deck(0)->gpuView());
    runFor(1200);
    auto* undo = controls()->view()->undoButton();
    ASSERT_TRUE(runUntil([&] { return undo->enable(); }, 20'000))
        << "Undo never came on: undoEnabled " << model().undoEnabled.get() << ", snapshots "
        << model().undo.size() << ", controls " << model().gameControlsEnabled.get();
    const std::int32_t coins = player->coins.get();
    ASSERT_EQ(tableMismatch(), "") << "after a draw";
    tap(*undo);
    runFor(1500);
    EXPECT_EQ(tableMismatch(), "") << "after the undo";
    EXPECT_EQ(player->coins.get(), coins - model().undoPrice.get())
        << "the undo was not charged its price once";

    // The magic joker, bought with tickets, turns a closed card face up.
    const std::int32_t tickets = player->cash.get();
    auto closedCards = [&] {
        std::size_t closed = 0;
        for (int i = 2; i < 9; ++i) {
            closed += playerTable->getDeckByIndex(i)->numClosedCards();
        }
        return closed;
    };
    const std::size_t closedBefore = closedCards();
    auto* joker = controls()->view()->jokerButton();
    ASSERT_TRUE(runUntil([&] { return joker->enable(); }, 10'000)) << "Joker never came on";
    tap(*joker);
    runFor(4500);
    EXPECT_EQ(tableMismatch(), "") << "after the joker";
    EXPECT_LT(closedCards(), closedBefore) << "the joker turned no closed card face up";
    EXPECT_EQ(player->cash.get(), tickets - model().magicJokerPrice.get())
        << "the joker was not charged its price once";

    // The bot plays the same deal on the opponent's table.
    ASSERT_TRUE(
        runUntil([&] { return foundationCards(model().opponentTableModel.get()) > 0; }, 2'000'000))
        << "the bot never reached a foundation";
    runFor(1000);
    screenshot("game-e2e-head-to-head.png");
    std::weak_ptr<platform::gpu::Node> frame = controls()->view()->weak_from_this();
    std::weak_ptr<ui::panels::Panel> screen = panel<ui::panels::Panel>("Game");

    // End, then the alert's refuse button ends the game.
    runFor(6500);
    auto* end = controls()->view()->endButton();
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->enable()) << "End is still off after 6 s";
    tap(*end);
    runFor(300);
    auto alert = panel<ui::panels::AlertPanel>("AlertPanel");
    ASSERT_NE(alert, nullptr) << "End opened no question";
    ASSERT_GE(alert->view().buttons().size(), 1u);
    tap(*alert->view().buttons()[0]);
    ASSERT_TRUE(runUntil([&] { return panel<Game>("Game") == nullptr; }, 2'000'000))
        << "the game screen stayed after the game was ended";
    EXPECT_FALSE(GameBase::GAME_IS_OPEN);
    EXPECT_FALSE(screens::game::panels::GpuGameView::IS_ASSETS_LOADED);
    runFor(1000);
    EXPECT_TRUE(frame.expired()) << "the frame of the game outlived it";
    EXPECT_TRUE(screen.expired()) << "the game panel outlived its removal";
    EXPECT_TRUE(servers.sent("winGame") || servers.sent("loseGame"))
        << "the result never reached the server";
}

TEST_F(GameScreenE2E, AFirstRunsSettingsPopupLeadsIntoTheTutorialGame) {
    logIn();
    ASSERT_TRUE(runUntil(
        [&] { return panel<screens::game::settings::SettingsPanel>("SettingsPanel") != nullptr; },
        200'000))
        << "the first run showed no settings popup";
    auto settings = panel<screens::game::settings::SettingsPanel>("SettingsPanel");
    // The loading screen fades out over the popup first.
    ASSERT_TRUE(runUntil([&] { return root->preloader().loadingView() == nullptr; }, 200'000));
    runFor(300);
    ASSERT_FALSE(settings->view().buttons().empty());
    tap(*settings->view().buttons()[0]);
    ASSERT_TRUE(runUntil([&] { return controls() != nullptr; }, 400'000))
        << "closing the settings popup started no tutorial game";
    EXPECT_TRUE(model().tutorialGameInProgress.get());
    runFor(1000);
    auto* tutor = controls()->view()->tutor();
    ASSERT_NE(tutor, nullptr) << "the tutorial game has no overlay";
    EXPECT_EQ(tutor->currentStep(), "ace1");
    screenshot("game-e2e-tutorial.png");

    // Every step to the end, by touches: the two aces, the taps that go on,
    // the joker, the undo.
    screens::game::host::GameTable* table = controls()->playerTable();
    auto tapStep = [&](const platform::gpu::Node& node, const char* next) {
        tap(node);
        EXPECT_TRUE(runUntil([&] { return tutor->currentStep() == next; }, 20'000))
            << "the tutorial stayed at " << tutor->currentStep() << " instead of " << next;
        runFor(1100);
    };
    tapStep(*table->deck(7)->lastCard(), "points");
    tapStep(*tutor->background(), "ace2");
    tapStep(*table->deck(6)->lastCard(), "opponent");
    tapStep(*tutor->background(), "joker");
    const std::int32_t tickets = model().player.get()->cash.get();
    tap(*controls()->view()->jokerButton());
    EXPECT_TRUE(runUntil([&] { return tutor->currentStep() == "undo"; }, 20'000))
        << "the joker step did not lead to the undo step";
    EXPECT_EQ(model().player.get()->cash.get(), tickets) << "the tutorial's joker was charged";
    runFor(1100);
    tapStep(*controls()->view()->undoButton(), "undo2");
    tap(*tutor->background());
    runFor(500);
    EXPECT_FALSE(tutor->visible()) << "the overlay stayed after the last step";
    EXPECT_FALSE(model().aiPaused.get()) << "the tutor's bot never started";

    // End ends the tutorial game at once as a win, and the screen goes.
    runFor(6500);
    tap(*controls()->view()->endButton());
    runFor(300);
    auto alert = panel<ui::panels::AlertPanel>("AlertPanel");
    ASSERT_NE(alert, nullptr);
    tap(*alert->view().buttons()[0]);
    EXPECT_TRUE(runUntil([&] { return controls() == nullptr; }, 200'000))
        << "the tutorial game did not end";
    EXPECT_FALSE(model().tutorialGameInProgress.get());
}

}  // namespace

namespace {

// The idle hint in the app's own frame, in a landscape window: the ghost
// leaves from the deck the engine's hint names, pauses in the middle of the
// screen and lands on the deck the hint names.
TEST_F(GameScreenE2E, TheIdleHintsGhostLandsOnTheEnginesTarget) {
    root->loop().lifecycle().resize(1365, 768);
    logIn();
    runFor(500);
    closeSettings();
    ASSERT_TRUE(startBotGame()) << "the match start opened no game screen";
    screens::game::host::GameTable* table = controls()->playerTable();
    const auto playerTable = model().playerTableModel.get();
    engine::table::TransitionRequestPtr hint;
    ASSERT_TRUE(runUntil(
        [&] {
            hint = playerTable->hintTransition.get();
            return hint != nullptr;
        },
        400'000))
        << "no idle hint came";
    auto viewOf = [&](const engine::table::DeckPtr& deck) -> std::shared_ptr<platform::gpu::Node> {
        for (std::size_t i = 0; i <= 12; ++i) {
            if (test_support::modelDeckAt(*playerTable, i) == deck) {
                return table->deck(i)->gpuView();
            }
        }
        return nullptr;
    };
    const auto source = viewOf(hint->deck1);
    const auto target = viewOf(hint->deck2);
    ASSERT_TRUE(source && target) << "the hint names a deck the table does not show";
    auto* animator =
        dynamic_cast<platform::gpu::Container*>(source->parent()->getChildByName("transition"));
    ASSERT_NE(animator, nullptr);
    ASSERT_GE(animator->numChildren(), 1u) << "the hint shows no ghost";
    const auto ghost = animator->children().back();
    auto& stage = root->gpuStage();
    auto overDeck = [&](const platform::gpu::Node& deck) {
        const auto ghostBox = ghost->getBounds(&stage);
        const float centre = ghostBox.x + ghostBox.width / 2;
        const float left = deck.localToGlobal({0, 0}).x;
        const float right = deck.localToGlobal({90, 0}).x;
        return centre >= left && centre <= right;
    };
    EXPECT_TRUE(overDeck(*source)) << "the ghost does not start over the hint's source";
    // On its way it pauses, enlarged, in the middle of the screen.
    runFor(400);
    const auto paused = ghost->getBounds(&stage);
    EXPECT_NEAR(paused.x + paused.width / 2, stage.stageWidth() / 2, 2);
    EXPECT_NEAR(paused.y + paused.height / 2, stage.stageHeight() / 2, 2);
    screenshot("game-e2e-hint-paused.png");
    runFor(360);
    EXPECT_TRUE(overDeck(*target)) << "the ghost does not land on the hint's target";
    screenshot("game-e2e-hint-landed.png");
}

// A tournament round's screen: its game is started by the bracket screen, so
// here a bot game takes the tournament's flags before its chat is built (200
// ms after the screen shows), which makes the chat a list of predefined lines.
TEST_F(GameScreenE2E, ATournamentScreenHasThePredefinedLines) {
    logIn();
    runFor(500);
    closeSettings();
    ASSERT_TRUE(startBotGame());
    model().pvp = false;
    model().tournament = std::make_shared<frame::vos::TournamentVO>();
    model().aiPaused = true;
    ASSERT_TRUE(runUntil([&] { return controls()->chat() != nullptr; }, 10'000));
    auto* bar = controls()->chat()->view();
    ASSERT_NE(bar->dropBox(), nullptr) << "a tournament's chat without predefined lines";
    EXPECT_FALSE(bar->sendBtn()->enable());
    tap(*bar->plusBtn());
    runFor(400);
    EXPECT_FLOAT_EQ(bar->dropBox()->shift(), 0) << "a tap on the bar did not open the list";
    model().chatMessage = std::make_shared<frame::vos::ChatMessageVO>(
        frame::vos::ChatMessageVO::OPPONENT, frame::locale::Loc::tr("chat_good_luck"));
    runFor(300);
    screenshot("game-e2e-tournament-chat.png");
    ASSERT_FALSE(bar->dropBox()->buttons().empty());
    std::vector<std::string> sent;
    auto watch = root->core()->listen(WorldEvent::SEND_CHAT_MESSAGE, [&](platform::mvc::Event& e) {
        sent.push_back(*e.dataAs<std::string>());
    });

    // A row lights up under the pointer and more while pressed, and does not shrink.
    ui::controls::GpuButton& row = *bar->dropBox()->buttons()[0];
    platform::gpu::Button& face = row.button();
    using screens::game::chat::DropBox;
    using ui::gpu::UiContext;
    const platform::gpu::Rectangle box = face.getBounds(&root->gpuStage());
    const platform::gpu::Point centre{box.x + box.width / 2, box.y + box.height / 2};
    EXPECT_EQ(face.image().texture(), UiContext::colorTexture(DropBox::ROW_UP));
    root->gpuStage().touch(platform::gpu::TouchPhase::Hover, centre);
    EXPECT_EQ(face.image().texture(), UiContext::colorTexture(DropBox::ROW_OVER))
        << "a row under the pointer is not lit";
    root->gpuStage().touch(platform::gpu::TouchPhase::Hover, {centre.x, box.y - 200});
    EXPECT_EQ(face.image().texture(), UiContext::colorTexture(DropBox::ROW_UP))
        << "a row the pointer left stays lit";
    root->gpuStage().touch(platform::gpu::TouchPhase::Began, centre);
    EXPECT_EQ(face.image().texture(), UiContext::colorTexture(DropBox::ROW_DOWN))
        << "a pressed row does not show its pressed state";
    EXPECT_FLOAT_EQ(face.image().scaleX(), 1) << "a pressed row shrinks";
    screenshot("game-e2e-tournament-chat-row-pressed.png");
    // Held past a click and let go elsewhere: nothing is sent.
    runFor(600);
    root->gpuStage().touch(platform::gpu::TouchPhase::Moved, {centre.x, box.y - 200});
    root->gpuStage().touch(platform::gpu::TouchPhase::Ended, {centre.x, box.y - 200});
    EXPECT_TRUE(sent.empty()) << "a held row sent its line";
    EXPECT_EQ(face.image().texture(), UiContext::colorTexture(DropBox::ROW_UP));
    runFor(1100);

    tap(*bar->dropBox()->buttons()[0]);
    EXPECT_EQ(sent, std::vector<std::string>{model().chatMessages.get().at(0)})
        << "a picked line does not send its key";
}

}  // namespace
