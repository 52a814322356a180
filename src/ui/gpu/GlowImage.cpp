/*
 * Builds a halo from tinted copies of one texture set in a ring, then lays the untouched picture
 * on top. All the work is done in the constructor: the filter's blur gives the ring's radii, and
 * its colour, alpha and strength give the tint.
 */
#include "ui/gpu/GlowImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gpu/ColorMatrix.h"

namespace ui::gpu {

GlowImage::GlowImage(const platform::gpu::Texture& texture, const platform::gpu::TextFilter& glow)
    : glow_(glow) {
    // A blur spreads about half its size; the strength makes the halo denser
    // rather than wider (the same rule as the text drawer's glows).
    const float radiusX = std::max(1.0f, glow.blurX / 2);
    // A blur of 10 gives a radius of 5; the minimum of 1 keeps the copies from hiding wholly
    // behind the picture when the blur is small.
    const float radiusY = std::max(1.0f, glow.blurY / 2);
    // Strength 2 gives 0.85, and from 2.6 up the density stays at 1.
    const float density = std::clamp(0.35f + 0.25f * glow.strength, 0.0f, 1.0f);
    // Picks one 0 to 255 part of the colour: 0x3A1E00 shifted by 16 gives 0x3A, or 58.
    const auto channel = [&](int shift) {
        return static_cast<float>((glow.color >> shift) & 0xFF);
    };
    // Every copy keeps the picture's shape (its alpha) in the glow's colour.
    const platform::gpu::ColorMatrix tint({0,
                                           0,
                                           0,
                                           0,
                                           channel(16),  //
                                           0,
                                           0,
                                           0,
                                           0,
                                           channel(8),  //
                                           0,
                                           0,
                                           0,
                                           0,
                                           channel(0),  //
                                           0,
                                           0,
                                           0,
                                           glow.alpha * density,
                                           0});
    // Eight copies stand 45 degrees apart: the first at (radiusX, 0), the third at (0, radiusY).
    // Unequal blurs make the ring an ellipse.
    for (int i = 0; i < HALO_COPIES; ++i) {
        const float angle =
            static_cast<float>(i) * 2 * std::numbers::pi_v<float> / static_cast<float>(HALO_COPIES);
        auto copy = platform::gpu::Image::create(texture);
        copy->setColorMatrix(tint);
        copy->setPosition(std::cos(angle) * radiusX, std::sin(angle) * radiusY);
        copy->setTouchable(false);
        addChild(copy);
    }
    // Added last so that it is drawn over the halo.
    picture_ = platform::gpu::Image::create(texture);
    picture_->setTouchable(false);
    addChild(picture_);
    setTouchable(false);
}

std::shared_ptr<GlowImage> GlowImage::create(const platform::gpu::Texture& texture,
                                             const platform::gpu::TextFilter& glow) {
    return std::make_shared<GlowImage>(texture, glow);
}

}  // namespace ui::gpu
