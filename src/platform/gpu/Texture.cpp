/*
 * Builds textures as views on a shared source: cutting a sub-texture copies no pixels, it only
 * works out a new region.
 */
#include "platform/gpu/Texture.h"

namespace platform::gpu {

Texture::Texture(std::shared_ptr<TextureSource> source) : source_(std::move(source)) {
    if (source_) {
        region_ = {0, 0, static_cast<float>(source_->width()),
                   static_cast<float>(source_->height())};
    }
}

Texture::Texture(std::shared_ptr<TextureSource> source, Rectangle region,
                 std::optional<Rectangle> frame)
    : source_(std::move(source)), region_(region), frame_(frame) {}

// Sizes below 1 become 1, so a negative number never turns into a huge pixel count.
Texture Texture::fromColor(int width, int height, std::uint32_t argb) {
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height),
                                      argb);
    return Texture(std::make_shared<TextureSource>(width, height, std::move(pixels)));
}

// A region at (10, 20) cut at (3, 4) starts at (13, 24) in the source. Nothing is clipped to this
// region, and this texture's own frame is not passed on.
Texture Texture::subTexture(Rectangle region, std::optional<Rectangle> frame) const {
    return Texture(
        source_, {region_.x + region.x, region_.y + region.y, region.width, region.height}, frame);
}

}  // namespace platform::gpu
