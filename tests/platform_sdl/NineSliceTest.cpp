#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "SdlTestAssets.h"
#include "platform/gpu/NineSliceImage.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Stage.h"
#include "platform/sdl/OffscreenRenderer.h"

using namespace platform;
using namespace platform::gpu;

namespace {

constexpr std::uint32_t BACKGROUND = 0x102030;
constexpr std::uint32_t FILL = 0xD08040;
constexpr std::uint32_t BORDER = 0x40A0E0;
constexpr Rectangle GRID{31, 17, 27, 23};

// 90 by 60 pixels of fill; with a border, the part outside the grid is
// the border colour.
Texture panelTexture(bool withBorder) {
    std::vector<std::uint32_t> pixels(90 * 60, 0xFF000000 | FILL);
    for (int y = 0; y < 60 && withBorder; ++y) {
        for (int x = 0; x < 90; ++x) {
            if (!GRID.contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})) {
                pixels[static_cast<size_t>(y * 90 + x)] = 0xFF000000 | BORDER;
            }
        }
    }
    return Texture(std::make_shared<TextureSource>(90, 60, std::move(pixels)));
}

struct Placement {
    float scale;
    float x, y;
    float width, height;
};

// A nine-slice drawn scaled and at fractional positions covers its body
// without a seam: the nine pieces meet on shared pixel edges, and none
// blends in pixels from outside its own part of the texture.
TEST(NineSliceDrawing, PiecesOfAScaledPanelLeaveNoSeam) {
    auto renderer = sdl::OffscreenRenderer::create(400, 300, sdltest::fonts());
    ASSERT_NE(renderer, nullptr);
    const Placement placements[] = {
        {0.7f, 20.5f, 30.5f, 301, 211},     {1.33f, 10.5f, 12.25f, 251, 177},
        {1.5f, 7.5f, 5.5f, 233, 171},       {1.0f, 40.5f, 40.5f, 300.3f, 200.7f},
        {0.55f, 3.3f, 9.7f, 517, 433},      {1.27f, 2.75f, 3.25f, 290.6f, 210.2f},
        {2.0f / 3, 11.1f, 17.9f, 421, 311},
    };
    auto dir = std::filesystem::path(GAME_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    int index = 0;
    for (bool withBorder : {false, true})
        for (const auto& p : placements) {
            SCOPED_TRACE(std::string(withBorder ? "bordered" : "solid") + ", scale " +
                         std::to_string(p.scale) + " at " + std::to_string(p.x) + "," +
                         std::to_string(p.y));
            auto stage = Stage::create(400, 300);
            stage->addChild(Quad::create(400, 300, BACKGROUND));
            auto panel = NineSliceImage::create(panelTexture(withBorder), GRID);
            panel->setSize(p.width, p.height);
            panel->setScale(p.scale);
            panel->setPosition(p.x, p.y);
            stage->addChild(panel);
            stage->render(*renderer);
            ASSERT_TRUE(
                renderer->savePng(dir / ("nine-slice-" + std::to_string(index++) + ".png")));

            // Every pixel wholly inside the panel is the fill or the border.
            const int left = static_cast<int>(std::ceil(p.x)) + 1;
            const int top = static_cast<int>(std::ceil(p.y)) + 1;
            const int right = static_cast<int>(std::floor(p.x + p.width * p.scale)) - 1;
            const int bottom = static_cast<int>(std::floor(p.y + p.height * p.scale)) - 1;
            int wrong = 0;
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const std::uint32_t pixel = renderer->pixelAt(x, y) & 0xFFFFFF;
                    if (pixel != FILL && (!withBorder || pixel != BORDER) && wrong++ < 3) {
                        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << pixel;
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
            // And nothing is drawn well outside it.
            EXPECT_EQ(renderer->pixelAt(left - 3, top - 3) & 0xFFFFFF, BACKGROUND);
            EXPECT_EQ(renderer->pixelAt(right + 2, bottom + 2) & 0xFFFFFF, BACKGROUND);
        }
}

}  // namespace
