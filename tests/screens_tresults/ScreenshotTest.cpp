// The bonus, tournament-won and tournament-lost panels on the generated art,
// drawn by the offscreen renderer into test-output/.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/core/utils/RandomSource.h"
#include "platform/gpu/Quad.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/TtfTextMeasurer.h"
#include "screens/shop/tournament/BonusResultPanel.h"
#include "screens/shop/tournament/TournamentLosePanel.h"
#include "screens/shop/tournament/TournamentResultPanel.h"
#include "support/ScreensFixture.h"
#include "ui/gpu/ImageLoader.h"

namespace {

using screens::shop::tournament::BonusResultPanel;
using screens::shop::tournament::TournamentLosePanel;
using screens::shop::tournament::TournamentResultPanel;

// Renders the three result panels to PNG files with real fonts and the generated art, for a person
// to look at. SetUp replaces the fixture's assets and image loader with its own, then puts a plain
// background under the panels. Each shot opens one panel, lets its rewards arrive and its motion
// settle, saves the picture and clears the stage for the next. Pictures are answered inside the
// load call, so no shot has to wait for a download.
class NoShare final : public screens::shop::tournament::TournamentShare {
public:
    bool isFBConnected() const override { return false; }
    void shareWinBonus(int) override {}
    void shareWinTourney(int) override {}
};

// Answers every picture at once with one face.
class InstantLoader final : public ui::gpu::ImageLoader {
public:
    void load(const std::string&, const std::string&, Done done) override {
        done(platform::gpu::Texture::fromColor(50, 50, 0xFF85C1E9));
    }
    void forget(const std::string&) override {}
};

std::filesystem::path assetDir() {
    return std::filesystem::path(GAME_BINARY_DIR) / "assets";
}

class ScreenshotTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The measurer and the renderer share this library, so text is laid out with the same font
        // that draws it.
        fonts_ =
            std::make_shared<platform::sdl::FontLibrary>(assetDir() / "fonts" / "DejaVuSans.ttf");
        platform::gpu::TextMeasurer::install(
            std::make_shared<platform::sdl::TtfTextMeasurer>(fonts_));
        art_ = std::make_unique<platform::assets::AssetManager>(
            std::make_shared<platform::sdl::SdlImageDecoder>());
        art_->enqueue(assetDir() / "main");
        art_->enqueue(assetDir() / "embedded");
        // The queue is loaded before the services point at the manager, so panels find the
        // textures as soon as they are built.
        art_->loadQueue({});
        ui::gpu::UiContext::services().assets = art_.get();
        ui::gpu::UiContext::services().images = &loader_;
        // The quad has the renderer's size and is added before any panel, so it fills the picture
        // behind them.
        gpuLayer("GPU_panelsContainer").addChild(platform::gpu::Quad::create(1365, 768, 0x1F5F7A));
        renderer_ = platform::sdl::OffscreenRenderer::create(1365, 768, fonts_);
        ASSERT_NE(renderer_, nullptr);
        dictionary["bonus_game"] = "Bonus Game";
        dictionary["tourney"] = "Tournament";
        dictionary["share"] = "Share";
        dictionary["play_again"] = "Play again";
        dictionary["you_win"] = "You win!";
        dictionary["you_lose"] = "You lose";
        saloon->bonusGameCashReward = 2;
        player->xp = 1500;
        model().playerScore = 420;
    }
    // Panels leave and deferred work is flushed while the measurer is still installed, because the
    // objects being removed may hold text.
    void TearDown() override {
        removeAll();
        stage.flushDeferred();
        ScreensFixture::TearDown();
        platform::gpu::TextMeasurer::install(nullptr);
    }

    void shoot(std::shared_ptr<ui::panels::Panel> panel, const std::string& name) {
        // The player's 1500 xp against 1440 makes a gain of 60 for the xp row.
        model().currentGameXp = 1440.0;
        model().coinsDelta = 0;
        open(panel);
        advance(0.1);
        // The coins change from 0 to 750 while the panel is already open, so the picture shows a
        // reward that arrived through the row's binding.
        model().coinsDelta = 750;
        // Three seconds carry the panel past its opening motion before the single render.
        advance(3);
        gpuRoot->render(*renderer_);
        auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
        std::filesystem::create_directories(dir);
        // A failed save leaves only this helper, skipping the cleanup below; TearDown then removes
        // the panel.
        ASSERT_TRUE(renderer_->savePng(dir / name));
        removeAll();
        stage.flushDeferred();
        advance(1);
    }

    NoShare share_;
    frame::core::utils::SeededRandomSource roll_{5};
    std::shared_ptr<platform::sdl::FontLibrary> fonts_;
    std::unique_ptr<platform::assets::AssetManager> art_;
    std::unique_ptr<platform::sdl::OffscreenRenderer> renderer_;
    InstantLoader loader_;
};

TEST_F(ScreenshotTest, BonusAndBothTournamentEnds) {
    // One texture stands for the whole set: without it the shots would show panels with missing
    // art.
    ASSERT_TRUE(art_->getTexture("CupWin0000").has_value())
        << "the generated result art is missing";
    shoot(std::make_shared<BonusResultPanel>(share_), "tresults-bonus.png");
    // The number is the count of entrants, so the won panel is shot for 8 vs 8 and the lost one
    // for 4 vs 4.
    shoot(std::make_shared<TournamentResultPanel>(share_, roll_, 16),
          "tresults-tournament-won.png");
    shoot(std::make_shared<TournamentLosePanel>(share_, roll_, 8), "tresults-tournament-lost.png");
}

}  // namespace
