/*
 * Keeps two pictures: a private copy of the given image, and the shown picture built from it.
 * setWidth and setHeight lead to setSize, which scales the shown picture when there is no grid and
 * otherwise redraws it at the new size through drawSliced. That function cuts source and target
 * into three rows and three columns and asks Sampler for the colour of each target pixel. Since a
 * redraw starts from the private copy and not from the last result, repeated resizing does not add
 * up losses.
 */
#include "ui/classic/Slice9Bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace ui::classic {

using platform::gpu::Rectangle;
using platform::gpu::TextureSource;

namespace {

// A copy whose pixels match its size: a render target keeps no pixels of its
// own, and its copy is transparent.
std::shared_ptr<TextureSource> copyOf(const TextureSource& image) {
    // Negative sizes count as 0, since the cast to an unsigned type would turn them into huge
    // counts.
    const auto count = static_cast<std::size_t>(std::max(0, image.width())) *
                       static_cast<std::size_t>(std::max(0, image.height()));
    std::vector<std::uint32_t> pixels = image.pixels();
    if (pixels.size() != count) {
        pixels.assign(count, 0);
    }
    return std::make_shared<TextureSource>(image.width(), image.height(), std::move(pixels));
}

std::uint32_t channel(std::uint32_t argb, int shift) {
    return (argb >> shift) & 0xFF;
}

// Mixes the four bytes separately, alpha like the rest; t = 0 gives a and t = 1 gives b. Bytes 0
// and 255 at t = 0.5 make 127.5, which rounds to 128.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, float t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float value = static_cast<float>(channel(a, shift)) * (1 - t) +
                            static_cast<float>(channel(b, shift)) * t;
        out |= static_cast<std::uint32_t>(std::lround(value)) << shift;
    }
    return out;
}

// The source position, within [low, high), that a target pixel's centre
// maps to.
float sourceAt(int target, float targetLow, float targetHigh, float low, float high) {
    // The half pixel aims at the pixel's centre. With target 10 to 30 and source 10 to 20 the
    // ratio is 0.5, so target pixel 10 maps to 10.25 and pixel 29 to 19.75. The target range must
    // not be empty, as it is the divisor.
    const float ratio = (high - low) / (targetHigh - targetLow);
    return low + (static_cast<float>(target) + 0.5f - targetLow) * ratio;
}

// Reads colours from a source it only refers to, so the source must outlive it.
class Sampler {
public:
    Sampler(const TextureSource& source, bool smooth) : source_(source), smooth_(smooth) {}

    // The colour at (u, v), read only from the cell [x0, x1) x [y0, y1).
    std::uint32_t at(float u, float v, int x0, int x1, int y0, int y1) const {
        if (!smooth_) {
            return pixel(std::clamp(static_cast<int>(std::floor(u)), x0, x1 - 1),
                         std::clamp(static_cast<int>(std::floor(v)), y0, y1 - 1));
        }
        // Pixel centres lie at half positions, so 0.5 is taken off before choosing neighbours. The
        // clamp keeps both neighbours inside the cell, so a stretched centre never picks up border
        // colours: in a cell from 10 to 20, u = 19.75 gives 19.25, is clamped to 19, and left and
        // right are both 19.
        const float fu = std::clamp(u - 0.5f, static_cast<float>(x0), static_cast<float>(x1 - 1));
        const float fv = std::clamp(v - 0.5f, static_cast<float>(y0), static_cast<float>(y1 - 1));
        const int left = static_cast<int>(std::floor(fu));
        const int top = static_cast<int>(std::floor(fv));
        const int right = std::min(left + 1, x1 - 1);
        const int bottom = std::min(top + 1, y1 - 1);
        const float tu = fu - static_cast<float>(left);
        const float tv = fv - static_cast<float>(top);
        return blend(blend(pixel(left, top), pixel(right, top), tu),
                     blend(pixel(left, bottom), pixel(right, bottom), tu), tv);
    }

private:
    // Has no range check: it relies on the clamps in at and on cells that lie within the source.
    std::uint32_t pixel(int x, int y) const {
        return source_
            .pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(source_.width()) +
                      static_cast<std::size_t>(x)];
    }

    const TextureSource& source_;
    bool smooth_;
};

int pixelEdge(float edge) {
    return static_cast<int>(std::lround(edge));
}

// Draws the nine cells of source, cut by the grid, into a new picture of
// width x height; each cell is scaled to its target cell and clipped to it.
std::shared_ptr<TextureSource> drawSliced(const TextureSource& source, const Rectangle& grid,
                                          int width, int height, bool smooth) {
    const auto sourceWidth = static_cast<float>(source.width());
    const auto sourceHeight = static_cast<float>(source.height());
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const std::array<float, 4> sx{0, grid.x, grid.right(), sourceWidth};
    const std::array<float, 4> sy{0, grid.y, grid.bottom(), sourceHeight};
    // The outer strips keep their source size and the middle takes the rest. A source 65 wide with
    // a grid from 18 to 42, drawn 200 wide, gives the edges 0, 18, 177 and 200: borders of 18 and
    // 23, and 24 source pixels spread over 159.
    const std::array<float, 4> tx{0, grid.x, w - (sourceWidth - grid.right()), w};
    const std::array<float, 4> ty{0, grid.y, h - (sourceHeight - grid.bottom()), h};
    std::vector<std::uint32_t> pixels(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const Sampler sampler(source, smooth);
    for (std::size_t row = 0; row < 3; ++row) {
        const int y0 = pixelEdge(sy[row]), y1 = pixelEdge(sy[row + 1]);
        // A strip that is empty in the source or the target is skipped; otherwise sourceAt would
        // divide by zero or the sampler's clamp would get an upper bound below its lower one.
        if (y1 <= y0 || ty[row + 1] <= ty[row]) {
            continue;
        }
        for (std::size_t column = 0; column < 3; ++column) {
            const int x0 = pixelEdge(sx[column]), x1 = pixelEdge(sx[column + 1]);
            if (x1 <= x0 || tx[column + 1] <= tx[column]) {
                continue;
            }
            // Neighbouring cells round the same edge value, so they meet without gap or overlap.
            // The limits keep the index inside the new picture.
            const int fromY = std::max(0, pixelEdge(ty[row]));
            const int toY = std::min(height, pixelEdge(ty[row + 1]));
            const int fromX = std::max(0, pixelEdge(tx[column]));
            const int toX = std::min(width, pixelEdge(tx[column + 1]));
            for (int y = fromY; y < toY; ++y) {
                const float v = sourceAt(y, ty[row], ty[row + 1], sy[row], sy[row + 1]);
                for (int x = fromX; x < toX; ++x) {
                    const float u =
                        sourceAt(x, tx[column], tx[column + 1], sx[column], sx[column + 1]);
                    pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)] = sampler.at(u, v, x0, x1, y0, y1);
                }
            }
        }
    }
    return std::make_shared<TextureSource>(width, height, std::move(pixels));
}

std::shared_ptr<const TextureSource> required(std::shared_ptr<const TextureSource> image) {
    if (!image) {
        throw std::invalid_argument("Slice9Bitmap: an image is required");
    }
    return image;
}

}  // namespace

Slice9Bitmap::Slice9Bitmap(std::shared_ptr<const TextureSource> image, PixelSnapping snapping,
                           BitmapSmoothing smoothing)
    : Image(platform::gpu::Texture(copyOf(*required(image)))),
      source_(copyOf(*image)),
      shown_(texture().source()),
      snapping_(snapping),
      bitmapSmoothing_(smoothing) {
    // The node's own smoothing follows the same option, which matters when the picture is scaled
    // and not redrawn.
    setSmoothing(smoothing == BitmapSmoothing::On ? Smoothing::Bilinear : Smoothing::None);
}

std::shared_ptr<Slice9Bitmap> Slice9Bitmap::create(std::shared_ptr<const TextureSource> image,
                                                   PixelSnapping snapping,
                                                   BitmapSmoothing smoothing) {
    return std::make_shared<Slice9Bitmap>(std::move(image), snapping, smoothing);
}

// Edges may touch the border of the source; the outer strip there is then empty and drawSliced
// skips it.
bool Slice9Bitmap::fits(const Rectangle& grid) const {
    return grid.x >= 0 && grid.y >= 0 && grid.width >= 0 && grid.height >= 0 &&
           grid.right() <= static_cast<float>(source_->width()) &&
           grid.bottom() <= static_cast<float>(source_->height());
}

void Slice9Bitmap::show(std::shared_ptr<TextureSource> picture) {
    shown_ = std::move(picture);
    setTexture(platform::gpu::Texture(shown_));
    // The new picture may differ in size from the last one, so the node takes its size from the
    // new texture.
    readjustSize();
}

void Slice9Bitmap::scaleTo(float width, float height) {
    // Calls the base setters by name, because the overrides here would lead back through setSize
    // into this method.
    Image::setWidth(width);
    Image::setHeight(height);
}

void Slice9Bitmap::redraw(float width, float height) {
    // Needs a grid to be set. At least one pixel is kept each way, so a size of 0 still gives a
    // valid picture.
    const int w = std::max(1, pixelEdge(width));
    const int h = std::max(1, pixelEdge(height));
    show(drawSliced(*source_, *grid_, w, h, bitmapSmoothing_ == BitmapSmoothing::On));
    // The picture already has the wanted size, so a scale left from a time without a grid must not
    // be applied on top.
    setScaleX(1);
    setScaleY(1);
}

void Slice9Bitmap::setSize(float width, float height) {
    if (!grid_) {
        scaleTo(width, height);
        return;
    }
    // The parts outside the grid are never shrunk: a source 65 wide with a grid 24 wide cannot go
    // below 41, so a request for 1 gives 41.
    const float minWidth = static_cast<float>(source_->width()) - grid_->width;
    const float minHeight = static_cast<float>(source_->height()) - grid_->height;
    redraw(std::max(width, minWidth), std::max(height, minHeight));
}

void Slice9Bitmap::setWidth(float width) {
    // An unchanged width returns early, which spares a full redraw.
    if (width != this->width()) {
        setSize(width, height());
    }
}

void Slice9Bitmap::setHeight(float height) {
    if (height != this->height()) {
        setSize(width(), height);
    }
}

void Slice9Bitmap::setScale9Grid(std::optional<Rectangle> grid) {
    if (grid == grid_) {
        return;
    }
    if (grid && !fits(*grid)) {
        throw std::invalid_argument(GRID_MISMATCH);
    }
    // Read before the picture is replaced, since show changes the node's size.
    const float width = this->width();
    const float height = this->height();
    grid_ = grid;
    if (grid_) {
        redraw(width, height);
        return;
    }
    show(copyOf(*source_));
    scaleTo(width, height);
}

void Slice9Bitmap::setBitmapData(std::shared_ptr<const TextureSource> image) {
    // The check and the copy finish before the assignment, so a null image throws and leaves the
    // old source in place.
    source_ = copyOf(*required(std::move(image)));
    // Must come before the redraw, as a grid reaching outside the new source would make the
    // sampler read past its pixels.
    if (grid_ && !fits(*grid_)) {
        grid_.reset();
    }
    if (grid_) {
        redraw(static_cast<float>(source_->width()), static_cast<float>(source_->height()));
        return;
    }
    show(copyOf(*source_));
}

}  // namespace ui::classic
