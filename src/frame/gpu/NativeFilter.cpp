#include "frame/gpu/NativeFilter.h"

namespace frame::gpu {

using platform::gpu::TextFilter;

NativeFilter NativeFilter::dropShadow(float distance, float angle, std::uint32_t color, float alpha,
                                      float blurX, float blurY, float strength, int quality) {
    NativeFilter f;
    f.kind = Kind::DropShadow;
    f.distance = distance;
    f.angle = angle;
    f.color = color;
    f.alpha = alpha;
    f.blurX = blurX;
    f.blurY = blurY;
    f.strength = strength;
    f.quality = quality;
    return f;
}

NativeFilter NativeFilter::glow(std::uint32_t color, float alpha, float blurX, float blurY,
                                float strength, int quality, bool inner) {
    NativeFilter f;
    f.kind = Kind::Glow;
    f.color = color;
    f.alpha = alpha;
    f.blurX = blurX;
    f.blurY = blurY;
    f.strength = strength;
    f.quality = quality;
    f.inner = inner;
    return f;
}

TextFilter NativeFilter::toTextFilter() const {
    switch (kind) {
        case Kind::DropShadow:
            return TextFilter::dropShadow(distance, angle, color, alpha, strength);
        case Kind::Glow:
            return TextFilter::glow(color, alpha, blurX, blurY, strength);
        case Kind::Bevel:
            return TextFilter::dropShadow(distance, angle, shadowColor, shadowAlpha, strength);
        case Kind::GradientGlow:
            return TextFilter::glow(colors.empty() ? color : colors.back(),
                                    alphas.empty() ? alpha : alphas.back(), blurX, blurY, strength);
    }
    return {};
}

TextFilter toTextFilter(const NativeFilter& filter) {
    return filter.toTextFilter();
}

std::vector<TextFilter> toTextFilters(const NativeFilters& filters) {
    std::vector<TextFilter> out;
    out.reserve(filters.size());
    for (const NativeFilter& filter : filters) {
        out.push_back(filter.toTextFilter());
    }
    return out;
}

}  // namespace frame::gpu
