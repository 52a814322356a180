// A bitmap filter as the views name it (drop shadow, glow, bevel, gradient
// glow) with all its parameters. Text fields draw filters as copies under
// the text, so each is drawn as the nearest such copy: a bevel as its shadow
// edge, a gradient glow as a glow of its outermost colour.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gpu/TextFilter.h"

namespace frame::gpu {

struct NativeFilter {
    enum class Kind { DropShadow, Glow, Bevel, GradientGlow };

    Kind kind = Kind::DropShadow;
    float distance = 4;
    float angle = 45;  // degrees
    std::uint32_t color = 0x000000;
    float alpha = 1;
    float blurX = 4;
    float blurY = 4;
    float strength = 1;
    int quality = 1;
    bool inner = false;
    // Bevel.
    std::uint32_t highlightColor = 0xFFFFFF;
    float highlightAlpha = 1;
    std::uint32_t shadowColor = 0x000000;
    float shadowAlpha = 1;
    // Gradient glow.
    std::vector<std::uint32_t> colors;
    std::vector<float> alphas;
    std::vector<int> ratios;

    static NativeFilter dropShadow(float distance, float angle, std::uint32_t color, float alpha,
                                   float blurX, float blurY, float strength = 1, int quality = 1);
    static NativeFilter glow(std::uint32_t color, float alpha, float blurX, float blurY,
                             float strength, int quality = 1, bool inner = false);

    platform::gpu::TextFilter toTextFilter() const;
    bool operator==(const NativeFilter&) const = default;
};

using NativeFilters = std::vector<NativeFilter>;

platform::gpu::TextFilter toTextFilter(const NativeFilter& filter);
std::vector<platform::gpu::TextFilter> toTextFilters(const NativeFilters& filters);

}  // namespace frame::gpu
