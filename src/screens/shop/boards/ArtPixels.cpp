/*
 * Stateless tests on a draw's state and on texture pixels; opaque stops at the first see-through
 * pixel, but a yes costs a read of the whole area.
 */
#include "screens/shop/boards/ArtPixels.h"

#include <cmath>
#include <cstddef>

namespace screens::shop::boards {

bool ArtPixels::whole(float value) {
    return std::floor(value) == value;
}

bool ArtPixels::plain(const platform::gpu::RenderState& state) {
    const auto& m = state.matrix;
    return state.alpha >= 1 && !state.colorMatrix && m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0;
}

bool ArtPixels::opaque(const platform::gpu::TextureSource& source,
                       const platform::gpu::Rectangle& rect) {
    const auto& pixels = source.pixels();
    const int left = static_cast<int>(rect.x);
    const int top = static_cast<int>(rect.y);
    // Edges are widened to whole pixels: x 1.5 and width 2 give left 1 and right 4, so partly
    // covered columns are tested too.
    const int right = static_cast<int>(std::ceil(rect.right()));
    const int bottom = static_cast<int>(std::ceil(rect.bottom()));
    if (left < 0 || top < 0 || right > source.width() || bottom > source.height() ||
        pixels.size() !=
            static_cast<std::size_t>(source.width()) * static_cast<std::size_t>(source.height())) {
        return false;
    }
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // The top byte is the alpha; anything below 255 fails the whole rectangle.
            if ((pixels[static_cast<std::size_t>(y * source.width() + x)] >> 24) != 0xFF) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace screens::shop::boards
