// A board's back layer drawn once into a picture, against its children drawn
// one by one, by the offscreen renderer on the generated art and font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Image.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TextField.h"
#include "platform/gpu/TextMeasurer.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/TtfTextMeasurer.h"
#include "screens/shop/boards/BackLayer.h"
#include "ui/gpu/FontAssets.h"

namespace {

using platform::gpu::Texture;
using screens::shop::boards::BackLayer;

constexpr int W = 480;
constexpr int H = 270;

// A shaded picture; alpha is every pixel's.
Texture picture(std::uint32_t alpha) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(W * H));
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            pixels[static_cast<std::size_t>(y * W + x)] =
                (alpha << 24) | (static_cast<std::uint32_t>(x / 2) << 16) |
                (static_cast<std::uint32_t>(y / 2) << 8) | 0x40;
        }
    }
    return Texture(std::make_shared<platform::gpu::TextureSource>(W, H, std::move(pixels)));
}

class BackLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts_ = std::make_shared<platform::sdl::FontLibrary>(
            std::filesystem::path(GAME_BINARY_DIR) / "assets" / "fonts" / "DejaVuSans.ttf");
        platform::gpu::TextMeasurer::install(
            std::make_shared<platform::sdl::TtfTextMeasurer>(fonts_));
        renderer_ = platform::sdl::OffscreenRenderer::create(W, H, fonts_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override { platform::gpu::TextMeasurer::install(nullptr); }

    // The picture, a translucent badge and a header with its shadow and glow.
    void fill(platform::gpu::Container& layer, const Texture& art, const std::string& title) {
        layer.addChild(platform::gpu::Image::create(art));
        auto badge = platform::gpu::Quad::create(60, 60, 0xFFD21E);
        badge->setAlpha(0.6f);
        badge->setPosition(20, 180);
        layer.addChild(badge);
        auto header = ui::gpu::FontAssets::createTextField(W, 90, 64, 0xFFFFFF,
                                                           ui::gpu::FontAssets::headersFilters());
        header->setText(title);
        header->setPosition(0, 10);
        layer.addChild(header);
    }
    std::vector<std::uint32_t> shoot(platform::gpu::Stage& stage, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            stage.render(*renderer_);
        }
        std::vector<std::uint32_t> shot;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                shot.push_back(renderer_->pixelAt(x, y));
            }
        }
        return shot;
    }
    // The largest gap of a colour channel between two drawings.
    static int gap(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        int worst = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (int shift = 0; shift < 24; shift += 8) {
                worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                                 static_cast<int>((b[i] >> shift) & 0xFF)));
            }
        }
        return worst;
    }
    // The same children in a plain container.
    std::vector<std::uint32_t> plain(const Texture& art, const std::string& title) {
        auto stage = platform::gpu::Stage::create(W, H);
        stage->setColor(0x102030);
        auto layer = platform::gpu::Container::create();
        fill(*layer, art, title);
        stage->addChild(layer);
        return shoot(*stage);
    }

    std::shared_ptr<platform::sdl::FontLibrary> fonts_;
    std::unique_ptr<platform::sdl::OffscreenRenderer> renderer_;
};

// The renderer's blending leaves an opaque pixel under a glyph's soft edge a
// shade short of opaque, in the picture as on the screen; blitting the
// picture then lets that shade of the stage through: at most 3 levels of a
// channel on those pixels.
constexpr int EDGE_SHADE = 3;

TEST_F(BackLayerTest, OnAnOpaquePictureItsPictureIsWhatItsChildrenDraw) {
    const Texture art = picture(0xFF);
    auto stage = platform::gpu::Stage::create(W, H);
    stage->setColor(0x102030);
    auto layer = BackLayer::create();
    fill(*layer, art, "Leaderboard");
    stage->addChild(layer);

    const auto first = shoot(*stage);
    EXPECT_EQ(layer->cached(), nullptr) << "a new layer draws its children first";
    const auto kept = shoot(*stage);
    ASSERT_NE(layer->cached(), nullptr) << "held still, it keeps its picture";
    EXPECT_EQ(stage->collectFrame().size(), 1u) << "one blit a frame";
    EXPECT_LE(gap(kept, first), EDGE_SHADE);
    EXPECT_LE(gap(kept, plain(art, "Leaderboard")), EDGE_SHADE);
    EXPECT_EQ(gap(first, plain(art, "Leaderboard")), 0);
    auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(dir);
    stage->render(*renderer_);
    EXPECT_TRUE(renderer_->savePng(dir / "board_back_layer.png"));

    // A new header text: drawn at once, then kept again.
    auto* header = dynamic_cast<platform::gpu::TextField*>(layer->getChildAt(2));
    ASSERT_NE(header, nullptr);
    header->setText("Friends");
    const auto changed = shoot(*stage);
    EXPECT_EQ(layer->cached(), nullptr);
    EXPECT_EQ(gap(changed, plain(art, "Friends")), 0);
    const auto keptAgain = shoot(*stage);
    EXPECT_NE(layer->cached(), nullptr);
    EXPECT_LE(gap(keptAgain, plain(art, "Friends")), EDGE_SHADE);
    EXPECT_GT(gap(keptAgain, plain(art, "Leaderboard")), 50) << "the picture shows the new text";

    // Moved a whole pixel it keeps its picture; half a pixel, or faded, it draws its children.
    layer->setX(3);
    shoot(*stage, 2);
    EXPECT_NE(layer->cached(), nullptr);
    layer->setX(3.5f);
    shoot(*stage, 2);
    EXPECT_EQ(layer->cached(), nullptr);
    layer->setX(0);
    layer->setAlpha(0.5f);
    shoot(*stage, 2);
    EXPECT_EQ(layer->cached(), nullptr);
}

TEST_F(BackLayerTest, ASeeThroughPictureOrAChildOffItDrawsTheChildren) {
    const Texture seeThrough = picture(0xC0);
    auto stage = platform::gpu::Stage::create(W, H);
    stage->setColor(0x102030);
    auto layer = BackLayer::create();
    fill(*layer, seeThrough, "Leaderboard");
    stage->addChild(layer);
    const auto shot = shoot(*stage, 3);
    EXPECT_EQ(layer->cached(), nullptr);
    EXPECT_EQ(gap(shot, plain(seeThrough, "Leaderboard")), 0);

    auto opaque = BackLayer::create();
    fill(*opaque, picture(0xFF), "Leaderboard");
    opaque->getChildAt(1)->setY(H - 20.0f);  // the badge hangs off the picture's foot
    stage->removeChildren();
    stage->addChild(opaque);
    shoot(*stage, 3);
    EXPECT_EQ(opaque->cached(), nullptr);
}

}  // namespace
