// Board panels stretched once into a shared picture, against the nine pieces
// they stand for, drawn by the offscreen renderer on the generated art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/gpu/ColorMatrix.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Stage.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "screens/shop/boards/PanelArt.h"

namespace {

using platform::gpu::NineSliceImage;
using platform::gpu::Rectangle;
using platform::gpu::Texture;
using screens::shop::boards::PanelArt;

std::filesystem::path assetDir() {
    return std::filesystem::path(GAME_BINARY_DIR) / "assets";
}

int channelGap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                     static_cast<int>((b >> shift) & 0xFF)));
    }
    return gap;
}

class PanelArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        art_ = std::make_unique<platform::assets::AssetManager>(
            std::make_shared<platform::sdl::SdlImageDecoder>());
        art_->enqueue(assetDir() / "main");
        art_->loadQueue({});
        fonts_ =
            std::make_shared<platform::sdl::FontLibrary>(assetDir() / "fonts" / "DejaVuSans.ttf");
        renderer_ = platform::sdl::OffscreenRenderer::create(W, H, fonts_);
        ASSERT_NE(renderer_, nullptr);
    }

    Texture art(const std::string& name) {
        auto found = art_->getTexture(name + "0000");
        EXPECT_TRUE(found.has_value()) << name << " is missing from the generated art";
        return found.value_or(Texture::fromColor(40, 40, 0xFF808080));
    }
    static Rectangle grid(const Texture& texture, float border) {
        return {border, border, texture.width() - 2 * border, texture.height() - 2 * border};
    }

    // A stage with stripes behind, so a wrongly blended edge shows.
    std::shared_ptr<platform::gpu::Stage> stage() {
        auto made = platform::gpu::Stage::create(W, H);
        for (int i = 0; i < W / 20; ++i) {
            auto stripe = platform::gpu::Quad::create(10, H, i % 2 == 0 ? 0xC03020 : 0x20A0E0);
            stripe->setX(static_cast<float>(i) * 20);
            made->addChild(stripe);
        }
        return made;
    }

    // The largest channel gap between two drawings, and where it is.
    struct Gap {
        int value = 0;
        int x = 0;
        int y = 0;
    };
    Gap compare(const std::shared_ptr<platform::gpu::Node>& cached,
                const std::shared_ptr<platform::gpu::Node>& pieces, const std::string& png) {
        auto first = stage();
        first->addChild(cached);
        first->render(*renderer_);
        std::vector<std::uint32_t> shot;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                shot.push_back(renderer_->pixelAt(x, y));
            }
        }
        auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(renderer_->savePng(dir / png));
        auto second = stage();
        second->addChild(pieces);
        second->render(*renderer_);
        Gap worst;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                int gap =
                    channelGap(shot[static_cast<std::size_t>(y * W + x)], renderer_->pixelAt(x, y));
                if (gap > worst.value) {
                    worst = {gap, x, y};
                }
            }
        }
        return worst;
    }

    static constexpr int W = 640;
    static constexpr int H = 360;
    std::unique_ptr<platform::assets::AssetManager> art_;
    std::shared_ptr<platform::sdl::FontLibrary> fonts_;
    std::unique_ptr<platform::sdl::OffscreenRenderer> renderer_;
};

TEST_F(PanelArtTest, DrawsWhatItsNinePiecesDraw) {
    struct Case {
        const char* art;
        float border, width, height, x, y;
    };
    const Case cases[] = {
        {"ResizeWhiteBgL", 20, 497, 300, 10, 20},  // a list's panel, taller than its art
        {"LbItemDef", 10, 477, 95, 100, 40},       // a row
        {"LbItemBlue", 10, 477, 95, 33, 200},      // the player's row
        {"LbItemFrame", 20, 477, 95, 120, 250},    // the frame around it, mostly see-through
        {"LbItemDef", 10, 477, 95, 175.5f, 140},   // at half a unit, as a centred list is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.art);
        const Texture texture = art(c.art);
        auto cached = PanelArt::create(texture, grid(texture, c.border));
        cached->setSize(c.width, c.height);
        cached->setPosition(c.x, c.y);
        auto pieces = NineSliceImage::create(texture, grid(texture, c.border));
        pieces->setSize(c.width, c.height);
        pieces->setPosition(c.x, c.y);
        const Gap gap = compare(cached, pieces, std::string("panel_art_") + c.art + ".png");
        ASSERT_NE(cached->cached(), nullptr) << "the centre is kept";
        EXPECT_EQ(gap.value, 0) << "at " << gap.x << "," << gap.y;
    }
}

// Art whose centre shades from one colour to another, with a see-through
// border; alpha is the centre's.
Texture shadedArt(std::uint32_t alpha) {
    std::vector<std::uint32_t> pixels(40 * 40, 0x00000000);
    for (int y = 8; y < 32; ++y) {
        for (int x = 8; x < 32; ++x) {
            const auto shade = static_cast<std::uint32_t>(x * 6 + y * 2);
            pixels[static_cast<std::size_t>(y * 40 + x)] = (alpha << 24) | (shade << 16) | 0x3080;
        }
    }
    return Texture(std::make_shared<platform::gpu::TextureSource>(40, 40, std::move(pixels)));
}

TEST_F(PanelArtTest, ShadedArtIsKeptOnlyWhenOpaque) {
    for (std::uint32_t alpha : {0xFFu, 0xA0u}) {
        SCOPED_TRACE(alpha);
        const Texture texture = shadedArt(alpha);
        auto cached = PanelArt::create(texture, grid(texture, 10));
        cached->setSize(300, 120);
        cached->setPosition(40.5f, 30);
        auto pieces = NineSliceImage::create(texture, grid(texture, 10));
        pieces->setSize(300, 120);
        pieces->setPosition(40.5f, 30);
        const Gap gap = compare(cached, pieces, "panel_art_shaded.png");
        EXPECT_EQ(cached->cached() != nullptr, alpha == 0xFF);
        EXPECT_EQ(gap.value, 0) << "at " << gap.x << "," << gap.y;
    }
}

TEST_F(PanelArtTest, PanelsOfOneArtAndSizeShareOnePicture) {
    const Texture texture = art("LbItemDef");
    auto root = stage();
    std::vector<std::shared_ptr<PanelArt>> rows;
    for (int i = 0; i < 4; ++i) {
        auto row = PanelArt::create(texture, grid(texture, 10));
        row->setSize(477, 95);
        row->setY(static_cast<float>(i) * 100);
        root->addChild(row);
        rows.push_back(row);
    }
    root->render(*renderer_);
    const std::size_t before = PanelArt::cachedCount();
    for (const auto& row : rows) {
        ASSERT_NE(row->cached(), nullptr);
        EXPECT_EQ(row->cached(), rows[0]->cached());
    }

    // A new size is a new picture; the old one goes with its last panel.
    rows[3]->setSize(300, 95);
    root->render(*renderer_);
    EXPECT_NE(rows[3]->cached(), rows[0]->cached());
    EXPECT_EQ(rows[3]->cached()->width(), 300 - 2 * 10) << "the centre, between the borders";
    EXPECT_EQ(PanelArt::cachedCount(), before + 1);
    root->removeChildren();
    rows.clear();
    root->render(*renderer_);
    EXPECT_EQ(PanelArt::cachedCount(), before - 1);
}

TEST_F(PanelArtTest, FadedTintedOrPartUnitPanelsDrawTheirPieces) {
    const Texture texture = art("LbItemDef");
    auto faded = PanelArt::create(texture, grid(texture, 10));
    faded->setSize(477, 95);
    faded->setAlpha(0.5f);
    auto tinted = PanelArt::create(texture, grid(texture, 10));
    tinted->setSize(477, 95);
    tinted->setColorMatrix(platform::gpu::ColorMatrix::greyscale());
    auto uneven = PanelArt::create(texture, grid(texture, 10));
    uneven->setSize(477.5f, 95);
    auto root = stage();
    for (const auto& panel : {faded, tinted, uneven}) {
        root->addChild(panel);
    }
    const auto frame = root->collectFrame();
    root->render(*renderer_);
    for (const auto& panel : {faded, tinted, uneven}) {
        EXPECT_EQ(panel->cached(), nullptr);
    }
    // Each one's nine pieces, after the stripes.
    EXPECT_EQ(frame.size(), static_cast<std::size_t>(W / 20 + 27));

    // Back to full alpha, the faded one draws its picture again.
    faded->setAlpha(1);
    root->render(*renderer_);
    EXPECT_NE(faded->cached(), nullptr);
}

}  // namespace
