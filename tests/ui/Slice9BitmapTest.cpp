/*
 * Checks how Slice9Bitmap draws a picture cut by a grid, mostly by reading single pixels of the
 * result. blocks() makes a source whose nine parts differ in colour and pixel() reads the picture
 * as shown, so a colour tells which part landed at a place. The tests cover stretching, too small
 * a size, plain scaling without a grid, refused grids and a replaced image. No stage or services
 * are needed, as each test creates its own bitmap.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/classic/Slice9Bitmap.h"

namespace {

using platform::gpu::Rectangle;
using platform::gpu::TextureSource;
using ui::classic::Slice9Bitmap;

// A 30 x 30 picture of nine 10 x 10 blocks, each of its own colour.
constexpr std::array<std::array<std::uint32_t, 3>, 3> BLOCK{{
    {0xFF000001, 0xFF000002, 0xFF000003},
    {0xFF000004, 0xFF000005, 0xFF000006},
    {0xFF000007, 0xFF000008, 0xFF000009},
}};

// Pixels lie row after row, and dividing by 10 finds the block: x 25, y 12 reads BLOCK[1][2],
// which is 0xFF000006.
std::shared_ptr<TextureSource> blocks() {
    std::vector<std::uint32_t> pixels(30 * 30);
    for (std::size_t y = 0; y < 30; ++y) {
        for (std::size_t x = 0; x < 30; ++x) {
            pixels[y * 30 + x] = BLOCK[y / 10][x / 10];
        }
    }
    return std::make_shared<TextureSource>(30, 30, std::move(pixels));
}

// The row length is that of the shown picture, which a redraw can make wider than the source. The
// position is not checked, so it must lie inside the shown size.
std::uint32_t pixel(const Slice9Bitmap& bitmap, int x, int y) {
    const TextureSource& shown = *bitmap.shown();
    return shown.pixels()[static_cast<std::size_t>(y * shown.width() + x)];
}

// Leaves 10 pixels on each side of the 30 x 30 source. At 50 x 40 the centre therefore grows to 30
// x 20 while the corners stay 10 x 10.
const Rectangle CENTRE{10, 10, 10, 10};

TEST(Slice9BitmapTest, CornersKeepTheirSizeEdgesStretchOneWayAndTheCentreBoth) {
    auto bitmap = Slice9Bitmap::create(blocks());
    bitmap->setScale9Grid(CENTRE);
    bitmap->setSize(50, 40);
    ASSERT_EQ(bitmap->shown()->width(), 50);
    ASSERT_EQ(bitmap->shown()->height(), 40);
    EXPECT_FLOAT_EQ(bitmap->width(), 50);
    // With a grid the pixels are redrawn at the wanted size, so no scale is left over.
    EXPECT_FLOAT_EQ(bitmap->scaleX(), 1);
    struct Probe {
        int x, y;
        std::uint32_t colour;
    };
    // The probes stand on both sides of the seams. The right column starts at 50 - 10 = 40 and the
    // bottom row at 40 - 10 = 30, so x 39 and y 29 still belong to the middle.
    for (const Probe& p :
         {Probe{0, 0, BLOCK[0][0]}, Probe{9, 9, BLOCK[0][0]}, Probe{10, 9, BLOCK[0][1]},
          Probe{39, 9, BLOCK[0][1]}, Probe{40, 9, BLOCK[0][2]}, Probe{49, 0, BLOCK[0][2]},
          Probe{0, 10, BLOCK[1][0]}, Probe{0, 29, BLOCK[1][0]}, Probe{25, 20, BLOCK[1][1]},
          Probe{49, 20, BLOCK[1][2]}, Probe{0, 30, BLOCK[2][0]}, Probe{25, 39, BLOCK[2][1]},
          Probe{49, 39, BLOCK[2][2]}}) {
        EXPECT_EQ(pixel(*bitmap, p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
    }
}

TEST(Slice9BitmapTest, TooSmallASizeGivesTheCornersAloneWithTheCentreColumnEmpty) {
    auto bitmap = Slice9Bitmap::create(blocks());
    bitmap->setScale9Grid(CENTRE);
    // 1 is less than the two corner columns need, so the width stops at 30 - 10 = 20. The height
    // was not set and stays 30.
    bitmap->setWidth(1);
    EXPECT_FLOAT_EQ(bitmap->width(), 20) << "the source less the grid's width";
    EXPECT_FLOAT_EQ(bitmap->height(), 30);
    EXPECT_EQ(pixel(*bitmap, 9, 0), BLOCK[0][0]);
    EXPECT_EQ(pixel(*bitmap, 10, 0), BLOCK[0][2]) << "no centre column between the corners";
    EXPECT_EQ(pixel(*bitmap, 10, 15), BLOCK[1][2]);
}

TEST(Slice9BitmapTest, WithoutAGridTheSourceIsScaled) {
    auto source = blocks();
    auto bitmap = Slice9Bitmap::create(source);
    EXPECT_NE(bitmap->getOriginalBitmapData(), source) << "the bitmap keeps its own copy";
    EXPECT_EQ(bitmap->getOriginalBitmapData()->pixels(), source->pixels());
    bitmap->setSize(60, 45);
    // Without a grid the picture stays at 30 and the scale carries the size: 60 / 30 = 2 and 45 /
    // 30 = 1.5.
    EXPECT_EQ(bitmap->shown()->width(), 30);
    EXPECT_FLOAT_EQ(bitmap->scaleX(), 2);
    EXPECT_FLOAT_EQ(bitmap->scaleY(), 1.5f);

    // A grid set later redraws at the shown size, and the scale goes back to 1.
    bitmap->setScale9Grid(CENTRE);
    EXPECT_EQ(bitmap->shown()->width(), 60);
    EXPECT_EQ(bitmap->shown()->height(), 45);
    EXPECT_FLOAT_EQ(bitmap->scaleX(), 1);

    // Dropping the grid shows the source again, scaled to the same size.
    bitmap->setScale9Grid(std::nullopt);
    EXPECT_EQ(bitmap->shown()->width(), 30);
    // The size outlives the change of grid, so the scale has to make up the difference again.
    EXPECT_FLOAT_EQ(bitmap->width(), 60);
    EXPECT_FLOAT_EQ(bitmap->height(), 45);
}

TEST(Slice9BitmapTest, AGridOutsideTheSourceIsRefusedAndChangesNothing) {
    auto bitmap = Slice9Bitmap::create(blocks());
    bitmap->setScale9Grid(CENTRE);
    bitmap->setSize(40, 40);
    // One grid for each axis: the first ends at x 10 + 25 = 35, the second at y 25 + 10 = 35, both
    // beyond 30.
    for (const Rectangle& grid : {Rectangle{10, 10, 25, 10}, Rectangle{10, 25, 10, 10}}) {
        try {
            bitmap->setScale9Grid(grid);
            FAIL() << "a grid reaching outside the source was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), Slice9Bitmap::GRID_MISMATCH);
        }
        // A refusal must come before anything is changed; the old grid and size still hold.
        EXPECT_EQ(bitmap->scale9Grid(), CENTRE);
        EXPECT_FLOAT_EQ(bitmap->width(), 40);
    }
    EXPECT_THROW(Slice9Bitmap(nullptr), std::invalid_argument);
}

TEST(Slice9BitmapTest, ANewImageDropsAGridThatNoLongerFitsAndShowsAtItsOwnSize) {
    auto bitmap = Slice9Bitmap::create(blocks());
    bitmap->setScale9Grid(Rectangle{10, 10, 10, 10});
    bitmap->setSize(80, 80);
    // The current grid reaches to 20 in both directions, more than 15 x 12 can hold.
    auto small = std::make_shared<TextureSource>(15, 12, std::vector<std::uint32_t>(15 * 12, 7));
    bitmap->setBitmapData(small);
    EXPECT_EQ(bitmap->scale9Grid(), std::nullopt);
    // The 80 x 80 set earlier does not carry over to a new image.
    EXPECT_FLOAT_EQ(bitmap->width(), 15);
    EXPECT_FLOAT_EQ(bitmap->height(), 12);
    EXPECT_EQ(pixel(*bitmap, 3, 3), 7u);

    // Ends at 10 and 8, so it fits the small image and the 30 x 30 one that follows.
    bitmap->setScale9Grid(Rectangle{5, 4, 5, 4});
    bitmap->setBitmapData(blocks());
    EXPECT_EQ(bitmap->scale9Grid(), (Rectangle{5, 4, 5, 4})) << "a grid that still fits stays";
    EXPECT_EQ(bitmap->shown()->width(), 30);
    EXPECT_EQ(bitmap->shown()->height(), 30);
}

}  // namespace
