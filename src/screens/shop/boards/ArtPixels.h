// What the boards' cached layers (PanelArt, BackLayer) ask before they keep a
// picture: whether a draw lands unscaled and unfaded, and whether the art's
// pixels under a rectangle are all opaque, so drawing into a picture first
// gives the same pixels as drawing on the screen.
#pragma once

#include "platform/gpu/Node.h"
#include "platform/gpu/Rectangle.h"
#include "platform/gpu/TextureSource.h"

namespace screens::shop::boards {

struct ArtPixels {
    static bool whole(float value);
    // Drawn at full alpha, without a colour matrix, unscaled and unrotated.
    static bool plain(const platform::gpu::RenderState& state);
    // Every pixel of the rectangle of the source is opaque; false when the
    // source keeps no pixels or the rectangle leaves it.
    static bool opaque(const platform::gpu::TextureSource& source,
                       const platform::gpu::Rectangle& rect);
};

}  // namespace screens::shop::boards
