// A texture: a region of a texture source, with an optional frame that puts
// back the transparent margin an atlas packer trimmed. Cheap to copy.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/gpu/Rectangle.h"
#include "platform/gpu/TextureSource.h"

namespace platform::gpu {

class Texture {
public:
    Texture() = default;
    explicit Texture(std::shared_ptr<TextureSource> source);
    // region in source pixels; frame in region-relative units (x and y usually <= 0).
    Texture(std::shared_ptr<TextureSource> source, Rectangle region,
            std::optional<Rectangle> frame = std::nullopt);

    static Texture fromColor(int width, int height, std::uint32_t argb);

    bool valid() const { return static_cast<bool>(source_); }
    const std::shared_ptr<TextureSource>& source() const { return source_; }
    const Rectangle& region() const { return region_; }
    const std::optional<Rectangle>& frame() const { return frame_; }
    // The size the texture shows at: the frame's when trimmed, else the region's.
    float width() const { return frame_ ? frame_->width : region_.width; }
    float height() const { return frame_ ? frame_->height : region_.height; }
    // A sub-region of this texture, in this texture's units.
    Texture subTexture(Rectangle region, std::optional<Rectangle> frame = std::nullopt) const;

    bool operator==(const Texture& o) const {
        return source_ == o.source_ && region_ == o.region_ && frame_ == o.frame_;
    }

private:
    std::shared_ptr<TextureSource> source_;
    Rectangle region_;
    std::optional<Rectangle> frame_;
};

}  // namespace platform::gpu
