// A filter drawn under a text: a drop shadow (one copy, offset by distance
// along angle), a glow (copies spread around the text by blur) or a stroke
// (copies spread by width in every direction).
#pragma once

#include <cstdint>

namespace platform::gpu {

struct TextFilter {
    enum class Kind { DropShadow, Glow, Stroke };
    Kind kind = Kind::DropShadow;
    std::uint32_t color = 0x000000;
    float alpha = 1;
    float distance = 0;  // drop shadow
    float angle = 45;    // drop shadow, degrees
    float blurX = 0;     // glow spread; stroke width
    float blurY = 0;
    float strength = 1;

    static TextFilter dropShadow(float distance, float angle, std::uint32_t color, float alpha = 1,
                                 float strength = 1) {
        return {Kind::DropShadow, color, alpha, distance, angle, 0, 0, strength};
    }
    static TextFilter glow(std::uint32_t color, float alpha, float blurX, float blurY,
                           float strength = 1) {
        return {Kind::Glow, color, alpha, 0, 45, blurX, blurY, strength};
    }
    static TextFilter stroke(std::uint32_t color, float width, float alpha = 1) {
        return {Kind::Stroke, color, alpha, 0, 45, width, width, 1};
    }
    bool operator==(const TextFilter&) const = default;
};

}  // namespace platform::gpu
