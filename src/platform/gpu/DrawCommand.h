// One primitive of a frame: a solid quad, a textured quad or a laid-out text,
// with everything inherited from its ancestors already folded in. The tree
// produces a list of these; a backend draws them in order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/gpu/ColorMatrix.h"
#include "platform/gpu/Matrix.h"
#include "platform/gpu/Rectangle.h"

namespace platform::gpu {

class TextureSource;
struct TextLayout;

struct DrawCommand {
    enum class Kind { Quad, Texture, Text };
    Kind kind = Kind::Quad;
    Matrix transform;  // local to stage
    Rectangle dest;    // in local units
    Rectangle source;  // in source pixels (textures only)
    std::shared_ptr<TextureSource> texture;
    std::shared_ptr<const TextLayout> text;
    std::uint32_t color = 0xFFFFFF;  // RGB tint, or the quad's colour
    float alpha = 1;
    std::optional<ColorMatrix> colorMatrix;
    std::optional<Rectangle> clip;  // in stage units
};

}  // namespace platform::gpu
