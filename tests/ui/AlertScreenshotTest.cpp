/*
 * Renders panels, the loading screen and a tooltip with the generated art into an offscreen
 * picture of 1365 by 768, saves each as a PNG under test-output and samples a few pixels. SetUp
 * replaces the fixture's text measurer and assets with ones that use a real font and decoded
 * images, so those files must exist below the binary directory. A test builds its display tree
 * first, renders gpuRoot, and then reads pixels, since the picture holds what the last render
 * drew.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UiFixture.h"
#include "frame/korvessa/utils/TweenUtil.h"
#include "platform/gpu/Quad.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/TtfTextMeasurer.h"
#include "ui/classic/Tooltip.h"
#include "ui/loading/GpuPreloaderView.h"
#include "ui/panels/AlertPanel.h"

using ui::gpu::TextContent;

namespace {

std::filesystem::path assetDir() {
    return std::filesystem::path(GAME_BINARY_DIR) / "assets";
}

// The panel manager on the generated art, drawn by the offscreen renderer.
class AlertScreenshotTest : public uitest::UiFixture {
protected:
    // The base fixture goes first, so that the measurer and assets installed here replace its own.
    void SetUp() override {
        uitest::UiFixture::SetUp();
        fonts_ =
            std::make_shared<platform::sdl::FontLibrary>(assetDir() / "fonts" / "DejaVuSans.ttf");
        platform::gpu::TextMeasurer::install(
            std::make_shared<platform::sdl::TtfTextMeasurer>(fonts_));
        art_ = std::make_unique<platform::assets::AssetManager>(
            std::make_shared<platform::sdl::SdlImageDecoder>());
        art_->enqueue(assetDir() / "main");
        art_->enqueue(assetDir() / "embedded");
        art_->loadQueue({});
        // A plain pointer to what art_ owns, so art_ has to stay alive while views look up
        // textures through it.
        ui::gpu::UiContext::services().assets = art_.get();
        renderer_ = platform::sdl::OffscreenRenderer::create(1365, 768, fonts_);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // renderer without checking it.
        ASSERT_NE(renderer_, nullptr);
    }
    // The measurer is installed globally and shares the font library, so it is taken out again to
    // keep it from reaching the next test. The base comes down first, while text can still be
    // measured.
    void TearDown() override {
        uitest::UiFixture::TearDown();
        platform::gpu::TextMeasurer::install(nullptr);
    }

    std::shared_ptr<platform::sdl::FontLibrary> fonts_;
    std::unique_ptr<platform::assets::AssetManager> art_;
    std::unique_ptr<platform::sdl::OffscreenRenderer> renderer_;
};

TEST_F(AlertScreenshotTest, AlertOverTheDimBackground) {
    // Stops with a clear message when the art was not generated, before the pixel checks fail for
    // a less obvious reason.
    ASSERT_TRUE(art_->getTexture("UniverseAlertBg0000").has_value())
        << "the generated popup art is missing";
    dictionary = {{"err_title", "Error"},
                  {"connection_lost", "The connection to the server was lost."},
                  {"ok", "OK"},
                  {"cancel", "Cancel"}};
    // Something bright under the dim layer, to see that it dims.
    auto backdrop = platform::gpu::Quad::create(1365, 768, 0x2E9E4F);
    // Added before the panel opens, so it lies beneath the panel and its dim layer.
    gpuLayer("GPU_panelsContainer").addChild(backdrop);
    auto panel = std::make_shared<ui::panels::AlertPanel>(
        TextContent::ofKey("err_title"), TextContent::ofKey("connection_lost"), "ok", [] {},
        nullptr, "alert", "cancel");
    open(panel);
    advance(0.2);
    ASSERT_TRUE(panel->view().visible());

    gpuRoot->render(*renderer_);
    auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(renderer_->savePng(dir / "alert-over-dim.png"));

    // A corner shows the backdrop through the dim layer: much darker than it.
    std::uint32_t corner = renderer_->pixelAt(5, 5);
    // Compares the green channel: the backdrop 0x2E9E4F has 0x9E, or 158, and the dimmed corner
    // must stay below 79.
    EXPECT_LT((corner >> 8) & 0xFF, 0x9E / 2) << std::hex << corner;
    // The body's centre shows the light alert background.
    platform::gpu::Rectangle body =
        panel->view().baseView()->background()->getBounds(gpuRoot.get());
    std::uint32_t centre = renderer_->pixelAt(static_cast<int>(body.x + 30),
                                              static_cast<int>(body.y + body.height / 2));
    // This is the red channel, which must exceed 192. The sample lies 30 in from the body's left
    // edge at half its height.
    EXPECT_GT((centre >> 16) & 0xFF, 0xC0) << std::hex << centre;
}

TEST_F(AlertScreenshotTest, LoadingScreenShowsItsLoginButtons) {
    auto view = ui::gpu::GpuAbstractView::make<ui::loading::GpuPreloaderView>();
    gpuRoot->addChild(view);
    view->showButtons(true, [](bool) {});
    ASSERT_NE(view->guestButton(), nullptr);
    gpuRoot->render(*renderer_);
    auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(renderer_->savePng(dir / "loading-login.png"));

    for (auto* button : {view->guestButton(), view->socialButton()}) {
        platform::gpu::Rectangle box = button->getBounds(gpuRoot.get());
        // Samples 12 in from the left edge and three quarters down: for a box at 100, 200 that is
        // 80 high, the pixel at 112, 260.
        std::uint32_t pixel = renderer_->pixelAt(static_cast<int>(box.x + 12),
                                                 static_cast<int>(box.y + box.height * 0.75f));
        // The mask drops the top byte, leaving the three colour channels to compare with the
        // background colour.
        EXPECT_NE(pixel & 0xFFFFFF, 0x0E4D2Eu)
            << button->type() << " shows the background instead of its picture";
        EXPECT_FALSE(button->isInvisible());
    }
}

TEST_F(AlertScreenshotTest, ClassicTooltipStretchesItsBackgroundAroundTheText) {
    ASSERT_TRUE(art_->getTexture("TooltipBg0000").has_value())
        << "the generated tooltip art is missing";
    // The engine is a static setting that points at this fixture's tweens, so it must be cleared
    // before the fixture goes away.
    frame::korvessa::utils::TweenUtil::setEngine(&tweens);
    dictionary = {{"tip", "Undo your last move; it costs a ticket once the free undos are gone"}};
    // The backdrop's red is 0x16, or 22, far below the 192 required of the edge pixel later, so
    // the backdrop alone cannot satisfy that check.
    gpuLayer("GPU_panelsContainer").addChild(platform::gpu::Quad::create(1365, 768, 0x163A5C));
    auto target = std::make_shared<platform::classic::DisplayObjectContainer>();
    layer("panelsContainer").addChild(target);
    auto tooltip = std::make_shared<ui::classic::Tooltip>(target, "tip");
    // The tooltip listens on its target, so the roll-over is dispatched there, with the pointer
    // position as its data.
    platform::mvc::Event over(ui::classic::TooltipBase::ROLL_OVER, platform::gpu::Point{500, 300});
    target->dispatchEvent(over);
    // The tooltip is not expected at once; its parent is checked after this wait.
    advance(0.8);
    ASSERT_EQ(tooltip->tooltip()->parent(), &gpuLayer("GPU_tooltipContainer"));

    gpuRoot->render(*renderer_);
    auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(renderer_->savePng(dir / "classic-tooltip.png"));

    platform::gpu::Rectangle back = tooltip->back()->getBounds(gpuRoot.get());
    EXPECT_GT(back.width, 100) << "the background stretches to the text";
    // Above the text, the stretched top edge shows the light art.
    std::uint32_t edge =
        renderer_->pixelAt(static_cast<int>(back.x + back.width / 2), static_cast<int>(back.y + 6));
    EXPECT_GT((edge >> 16) & 0xFF, 0xC0) << std::hex << edge;
    // Released while the tween engine is still set, then the engine is cleared.
    tooltip.reset();
    frame::korvessa::utils::TweenUtil::setEngine(nullptr);
}

}  // namespace
