// The game screen on the generated art, drawn by the offscreen renderer into
// build/test-output: a head-to-head game with chat bubbles, a tournament game
// with the predefined lines open, and the tutorial overlay's first step.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameFixture.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/gpu/TextField.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/TtfTextMeasurer.h"
#include "screens/game/chat/DropBox.h"
#include "screens/game/chat/GpuChatView.h"
#include "screens/game/chat/PrivateChatView.h"
#include "screens/game/controls/GpuGameEndTimer.h"
#include "screens/game/controls/GpuTableControlsView.h"
#include "screens/game/controls/TableControlsView.h"
#include "screens/game/panels/Game.h"
#include "screens/game/registration/GameScreenRegistration.h"
#include "screens/game/tutorial/GpuTutorGame.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/UiContext.h"

namespace {

using screens::game::controls::GpuTableControlsView;

// Assets come from the build tree, the same root that the art loader in SetUp puts before its
// relative paths.
std::filesystem::path assetDir() {
    return std::filesystem::path(GAME_BINARY_DIR) / "assets";
}

// Replaces the base fixture's art and text measuring with ones that read real image and font
// files, so an opened panel can be drawn into a PNG. The clock, the stage and the table records
// stay those of the base.
class GameScreenshotTest : public gametest::GameFixture {
protected:
    // The base goes first because its services and assets are replaced here. After that each step
    // needs the one before: fonts for the measurer and renderer, art_ for gameArt_, and gameArt_
    // for services.
    void SetUp() override {
        gametest::GameFixture::SetUp();
        screens::game::resetGameScreenStatics();
        fonts_ =
            std::make_shared<platform::sdl::FontLibrary>(assetDir() / "fonts" / "DejaVuSans.ttf");
        // The measurer and the renderer share one font library, so text is laid out with the same
        // font it is drawn with. The measurer is installed globally, which is why TearDown takes
        // it out again.
        platform::gpu::TextMeasurer::install(
            std::make_shared<platform::sdl::TtfTextMeasurer>(fonts_));
        art_ = std::make_unique<platform::assets::AssetManager>(
            std::make_shared<platform::sdl::SdlImageDecoder>());
        art_->enqueue(assetDir() / "main");
        art_->loadQueue({});
        // The context gets a bare pointer while art_ keeps ownership, so panels that use it must
        // be gone before the fixture is destroyed.
        ui::gpu::UiContext::services().assets = art_.get();
        // The loader receives relative folders, such as assets/backgrounds/game/2 for saloon s2,
        // and reports done as soon as loadQueue returns. The art therefore counts as loaded within
        // the call that asked for it, and no finishLoad is needed here.
        gameArt_ = std::make_unique<screens::game::host::GameArt>(
            *art_, [this](const std::vector<std::string>& paths, std::function<void()> done) {
                for (const auto& path : paths) {
                    art_->enqueue(std::filesystem::path(GAME_BINARY_DIR) / path);
                }
                art_->loadQueue({});
                done();
            });
        // Built again so that panels receive gameArt_ instead of the base fixture's art.
        services = std::make_unique<screens::game::host::GameScreenServices>(
            screens::game::host::GameScreenServices{timers, random, *gameArt_, tables, stage,
                                                    *gpuRoot});
        menu_.openUrl = [](const std::string&) {};
        menu_.isFBConnected = [] { return false; };
        menu_.callsMap = [] { return nullptr; };
        renderer_ = platform::sdl::OffscreenRenderer::create(1365, 768, fonts_);
        // The chat_ keys are those the tournament test lists in chatMessages, and tutorial_ace1
        // belongs to the step the tutorial test expects. A new key in a test needs its text here
        // to appear as words in the picture.
        dictionary = {{"click_to_continue", "Click to continue"},
                      {"shuffling", "Shuffling"},
                      {"default_chat_message", "Type a message"},
                      {"send", "Send"},
                      {"chat_hi", "Hi, good luck!"},
                      {"chat_gg", "Good game"},
                      {"chat_wow", "Wow!"},
                      {"opponent_give_up_title", "Opponent is Winning!"},
                      {"opponent_give_up_body", "Surpass Opponent in:"},
                      {"opponent_give_up_title_lost", "Opponent is Losing!"},
                      {"opponent_give_up_body_lost", "Game will finish in:"},
                      {"player_give_up_title", "You are Winning!"},
                      {"player_give_up_body", "Opponent must surpass your score in:"},
                      {"player_give_up_title_lost", "You are Losing!"},
                      {"player_give_up_body_lost", "Opponent will finish in:"},
                      {"tutorial_ace1", "Click on the Ace to send it to the foundation."}};
        auto saloon = std::make_shared<frame::vos::SaloonVO>();
        saloon->id = std::string("s2");
        core->gameModel()->currentSaloon = saloon;
    }
    void TearDown() override {
        removeAll();
        run(1);
        // Dropped once the panels are gone, and before the base tears down the objects it was
        // built from.
        services.reset();
        gametest::GameFixture::TearDown();
        platform::gpu::TextMeasurer::install(nullptr);
        screens::game::resetGameScreenStatics();
    }
    // Runs a full second, enough for the 200 ms build delay and the later chat, so controls can be
    // read on return. Model flags such as pvp, tournament or tutorialGameInProgress must be set
    // before the call.
    std::shared_ptr<screens::game::panels::Game> openGame() {
        auto game = std::make_shared<screens::game::panels::Game>(*services, menu_, true);
        open(game);
        run(1);
        return game;
    }
    // Draws the tree as it stands and advances no clock, so callers run time first to let movement
    // settle. A failed ASSERT leaves only this helper; the calling test is marked as failed but
    // continues.
    void save(const std::string& name) {
        ASSERT_NE(renderer_, nullptr);
        gpuRoot->render(*renderer_);
        auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(renderer_->savePng(dir / name));
    }

    // Members are destroyed in reverse order, so gameArt_ goes before the art_ it was built on.
    std::shared_ptr<platform::sdl::FontLibrary> fonts_;
    std::unique_ptr<platform::assets::AssetManager> art_;
    std::unique_ptr<screens::game::host::GameArt> gameArt_;
    std::unique_ptr<platform::sdl::OffscreenRenderer> renderer_;
    screens::game::menu::MenuServices menu_;
};

// Where a node's drawn part lies on the stage: a text's laid-out lines, or
// the whole node.
platform::gpu::Rectangle onStage(const platform::gpu::Node& node) {
    platform::gpu::Rectangle local = node.localBounds();
    if (const auto* text = dynamic_cast<const platform::gpu::TextField*>(&node)) {
        local = text->textBounds();
    }
    // Two opposite corners are mapped and then sorted, so a mirrored node still gets a positive
    // size: corners landing at x 300 and 200 give x 200 and width 100. This fits moved, scaled or
    // flipped nodes; for a slanted one, two corners do not give the bounding box.
    const platform::gpu::Point a = node.localToGlobal({local.x, local.y});
    const platform::gpu::Point b = node.localToGlobal({local.right(), local.bottom()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The comparisons are strict, so boxes that merely touch do not overlap: one ending at x 100 and
// one starting at 100 give false.
bool overlap(const platform::gpu::Rectangle& a, const platform::gpu::Rectangle& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

TEST_F(GameScreenshotTest, HeadToHeadWithChat) {
    auto& model = *core->gameModel();
    model.pvp = true;
    auto game = openGame();
    ASSERT_NE(game->controls(), nullptr);
    ASSERT_NE(game->controls()->chat(), nullptr);
    model.chatMessage = std::make_shared<frame::vos::ChatMessageVO>("opponent", "Hello, ready?");
    // The model holds one message at a time, so the view must take up the first on assignment for
    // both bubbles to show.
    model.chatMessage = std::make_shared<frame::vos::ChatMessageVO>("player", "Let's go!");
    model.playerScore = 35;
    model.opponentScore = 20;
    frame::core::events::WorldEvent ended(frame::core::events::WorldEvent::OPPONENT_END_GAME);
    core->dispatchEvent(ended);
    model.countdown = 47;
    run(0.6);
    save("game-head-to-head.png");
    EXPECT_TRUE(art_->getTexture("g").has_value()) << "the saloon's tile did not load";
}

TEST_F(GameScreenshotTest, TournamentWithPredefinedChat) {
    auto& model = *core->gameModel();
    model.tournament = std::make_shared<frame::vos::TournamentVO>();
    // These are dictionary keys, not finished lines, and they are set before the chat that offers
    // them is built.
    model.chatMessages = std::vector<std::string>{"chat_hi", "chat_gg", "chat_wow"};
    auto game = openGame();
    auto* chat = game->controls()->chat();
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(chat->view()->dropBox(), nullptr);
    chat->view()->dropBox()->setShow(true);
    // The list slides open, so the picture has to wait for it to arrive.
    run(0.5);
    save("game-tournament-chat.png");
}

TEST_F(GameScreenshotTest, TutorialOverlay) {
    auto& model = *core->gameModel();
    model.tutorialGameInProgress = true;
    auto game = openGame();
    ASSERT_NE(game->controls()->view()->tutor(), nullptr);
    run(1);
    EXPECT_EQ(game->controls()->view()->tutor()->currentStep(), "ace1");
    save("game-tutorial.png");
}

// Measures the header for both sides at a wide, a square and a tall stage, six passes in all, with
// one panel kept open throughout. Rectangles are compared in stage coordinates, because the texts
// and the VS mark may have different parents.
TEST_F(GameScreenshotTest, NamesScoresAndVsStayApartAndTheBoxKeepsItsPlaceAtEveryStageSize) {
    auto& model = *core->gameModel();
    model.pvp = true;
    model.opponentName = std::string("Chiara");
    auto game = openGame();
    ASSERT_NE(game->controls(), nullptr);
    auto& gpu = *game->controls()->view();
    ASSERT_NE(gpu.opponentNameText(), nullptr);
    // The scores go straight to the view, and have two and three digits so that different text
    // widths are tried.
    gpu.showScore(GpuTableControlsView::TYPE_PLAYER, 40);
    gpu.showScore(GpuTableControlsView::TYPE_OPPONENT, 165);
    // The opponent comes first, so the box is made for that side and the player's passes check
    // that it is reused in place.
    for (const std::string side :
         {GpuTableControlsView::TYPE_OPPONENT, GpuTableControlsView::TYPE_PLAYER}) {
        for (auto [width, height] :
             {std::pair{1365.0f, 768.0f}, {768.0f, 768.0f}, {768.0f, 1024.0f}}) {
            const std::string where =
                side + " at " + std::to_string(int(width)) + "x" + std::to_string(int(height));
            // No time runs between the resize and the measuring, so the layout has to be complete
            // when these calls return.
            ui::gpu::UiContext::resize(width, height);
            gpu.showTimer(side, 47);
            ASSERT_NE(gpu.endGameTimer(), nullptr);
            ASSERT_NE(gpu.vsMark(), nullptr);
            // Taken afresh in each pass, since a resize can move or scale any of these nodes.
            const auto vs = onStage(*gpu.vsMark());
            const auto opponentName = onStage(*gpu.opponentNameText());
            const auto opponentScore = onStage(*gpu.opponentScoreText());
            const auto playerName = onStage(*gpu.playerNameText());
            const auto playerScore = onStage(*gpu.playerScoreText());
            EXPECT_GE(opponentName.y, 0) << where << ": the opponent's name is cut at the top";
            EXPECT_FALSE(overlap(opponentScore, vs)) << where << ": the score is behind VS";
            EXPECT_FALSE(overlap(playerScore, vs)) << where << ": the score is behind VS";
            EXPECT_FALSE(overlap(playerName, vs)) << where << ": the player's name is behind VS";
            EXPECT_FALSE(overlap(opponentName, opponentScore)) << where;
            EXPECT_FALSE(overlap(playerName, playerScore)) << where;
            // The box is made once, for the side that ended first, and keeps its place.
            EXPECT_FLOAT_EQ(gpu.endGameTimer()->x(), 519) << where;
            // x() and y() are relative to the box's parent, unlike the onStage rectangles, so the
            // same numbers hold at every stage size.
            EXPECT_FLOAT_EQ(gpu.endGameTimer()->y(), -5) << where;
            gpu.showTimer("", 0);
        }
    }
    // The loop advanced no time, so anything its calls set in motion runs out here. The stage then
    // returns to 1365 x 768, the size the renderer was created with, before the picture is taken.
    run(0.6);
    ui::gpu::UiContext::resize(1365, 768);
    gpu.showTimer(GpuTableControlsView::TYPE_OPPONENT, 47);
    run(0.6);
    save("game-frame-opponent-box.png");
}

}  // namespace
