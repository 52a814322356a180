// The game screen on the generated art, drawn by the offscreen renderer into
// build/test-output: a head-to-head game with chat bubbles, a tournament game
// with the predefined lines open, and the tutorial overlay's first step.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameFixture.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/TtfTextMeasurer.h"
#include "screens/game/chat/DropBox.h"
#include "screens/game/chat/GpuChatView.h"
#include "screens/game/chat/PrivateChatView.h"
#include "screens/game/controls/GpuTableControlsView.h"
#include "screens/game/controls/TableControlsView.h"
#include "screens/game/panels/Game.h"
#include "screens/game/registration/GameScreenRegistration.h"
#include "screens/game/tutorial/GpuTutorGame.h"

namespace {

std::filesystem::path assetDir() {
    return std::filesystem::path(GAME_BINARY_DIR) / "assets";
}

class GameScreenshotTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        gametest::GameFixture::SetUp();
        screens::game::resetGameScreenStatics();
        fonts_ =
            std::make_shared<platform::sdl::FontLibrary>(assetDir() / "fonts" / "DejaVuSans.ttf");
        platform::gpu::TextMeasurer::install(
            std::make_shared<platform::sdl::TtfTextMeasurer>(fonts_));
        art_ = std::make_unique<platform::assets::AssetManager>(
            std::make_shared<platform::sdl::SdlImageDecoder>());
        art_->enqueue(assetDir() / "main");
        art_->loadQueue({});
        ui::gpu::UiContext::services().assets = art_.get();
        gameArt_ = std::make_unique<screens::game::host::GameArt>(
            *art_, [this](const std::vector<std::string>& paths, std::function<void()> done) {
                for (const auto& path : paths) {
                    art_->enqueue(std::filesystem::path(GAME_BINARY_DIR) / path);
                }
                art_->loadQueue({});
                done();
            });
        services = std::make_unique<screens::game::host::GameScreenServices>(
            screens::game::host::GameScreenServices{timers, random, *gameArt_, tables, stage,
                                                    *gpuRoot});
        menu_.openUrl = [](const std::string&) {};
        menu_.isFBConnected = [] { return false; };
        menu_.callsMap = [] { return nullptr; };
        renderer_ = platform::sdl::OffscreenRenderer::create(1365, 768, fonts_);
        dictionary = {{"click_to_continue", "Click to continue"},
                      {"shuffling", "Shuffling"},
                      {"default_chat_message", "Type a message"},
                      {"send", "Send"},
                      {"chat_hi", "Hi, good luck!"},
                      {"chat_gg", "Good game"},
                      {"chat_wow", "Wow!"},
                      {"tutorial_ace1", "Click on the Ace to send it to the foundation."}};
        auto saloon = std::make_shared<frame::vos::SaloonVO>();
        saloon->id = std::string("s2");
        core->gameModel()->currentSaloon = saloon;
    }
    void TearDown() override {
        removeAll();
        run(1);
        services.reset();
        gametest::GameFixture::TearDown();
        platform::gpu::TextMeasurer::install(nullptr);
        screens::game::resetGameScreenStatics();
    }
    std::shared_ptr<screens::game::panels::Game> openGame() {
        auto game = std::make_shared<screens::game::panels::Game>(*services, menu_, true);
        open(game);
        run(1);
        return game;
    }
    void save(const std::string& name) {
        ASSERT_NE(renderer_, nullptr);
        gpuRoot->render(*renderer_);
        auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(renderer_->savePng(dir / name));
    }

    std::shared_ptr<platform::sdl::FontLibrary> fonts_;
    std::unique_ptr<platform::assets::AssetManager> art_;
    std::unique_ptr<screens::game::host::GameArt> gameArt_;
    std::unique_ptr<platform::sdl::OffscreenRenderer> renderer_;
    screens::game::menu::MenuServices menu_;
};

TEST_F(GameScreenshotTest, HeadToHeadWithChat) {
    auto& model = *core->gameModel();
    model.pvp = true;
    auto game = openGame();
    ASSERT_NE(game->controls(), nullptr);
    ASSERT_NE(game->controls()->chat(), nullptr);
    model.chatMessage = std::make_shared<frame::vos::ChatMessageVO>("opponent", "Hello, ready?");
    model.chatMessage = std::make_shared<frame::vos::ChatMessageVO>("player", "Let's go!");
    model.playerScore = 35;
    model.opponentScore = 20;
    run(0.6);
    save("game-head-to-head.png");
    EXPECT_TRUE(art_->getTexture("g").has_value()) << "the saloon's tile did not load";
}

TEST_F(GameScreenshotTest, TournamentWithPredefinedChat) {
    auto& model = *core->gameModel();
    model.tournament = std::make_shared<frame::vos::TournamentVO>();
    model.chatMessages = std::vector<std::string>{"chat_hi", "chat_gg", "chat_wow"};
    auto game = openGame();
    auto* chat = game->controls()->chat();
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(chat->view()->dropBox(), nullptr);
    chat->view()->dropBox()->setShow(true);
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

}  // namespace
