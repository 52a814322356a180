/*
 * Builds the filter presets as constants, filled once during static initialisation from the
 * NativeFilter factories and from local helpers for the kinds assembled field by field here. The
 * win and lose presets share one stack of six filters and differ only in colours. Static
 * initialisers in other source files must not read the presets, because the order between files is
 * not fixed.
 */
#include "frame/gpu/FontAssets.h"

namespace frame::gpu {

namespace {
using F = NativeFilter;

// Colours are 0xRRGGBB with their alphas passed apart. Quality is 1 when left out, and inner is
// fixed to true.
NativeFilter bevel(float distance, float angle, std::uint32_t highlight, float highlightAlpha,
                   std::uint32_t shadow, float shadowAlpha, float blurX, float blurY,
                   float strength, int quality = 1) {
    NativeFilter f;
    f.kind = F::Kind::Bevel;
    f.distance = distance;
    f.angle = angle;
    f.highlightColor = highlight;
    f.highlightAlpha = highlightAlpha;
    f.shadowColor = shadow;
    f.shadowAlpha = shadowAlpha;
    f.blurX = blurX;
    f.blurY = blurY;
    f.strength = strength;
    f.quality = quality;
    f.inner = true;
    return f;
}

// Colours, alphas and ratios are lists of equal length: the four alphas and four ratios are fixed
// here, so callers pass four colours.
NativeFilter gradientGlow(std::vector<std::uint32_t> colors) {
    NativeFilter f;
    f.kind = F::Kind::GradientGlow;
    f.distance = 13;
    f.angle = 90;
    f.colors = std::move(colors);
    f.alphas = {1, 1, 1, 1};
    f.ratios = {10, 30, 80, 100};
    f.blurX = 13;
    f.blurY = 13;
    f.strength = 2;
    f.quality = 3;
    f.inner = true;
    return f;
}

// The highlight colours the bevel, whose shadow colour is white, and innerGlow colours the first
// of the two glows; the black glow and both drop shadows are the same for each result.
NativeFilters resultFilters(std::vector<std::uint32_t> glowColors, std::uint32_t highlight,
                            std::uint32_t innerGlow) {
    return {
        F::dropShadow(0, 45, 0x000000, 1, 0, 0, 1, 1),
        gradientGlow(std::move(glowColors)),
        bevel(-0.5f, 45, highlight, 1, 0xFFFFFF, 1, 2, 2, 10, 2),
        F::glow(innerGlow, 1, 2, 2, 2, 3, true),
        F::glow(0x000000, 1, 3, 3, 3, 2),
        F::dropShadow(2, 90, 0x0099FF, 0.66f, 3, 3, 2, 2),
    };
}
}  // namespace

const NativeFilters FontAssets::BTN_LABEL_FILTERS{F::dropShadow(1, 70, 0x003300, 1, 0, 0),
                                                  F::glow(0x000000, 1, 2, 2, 3)};
const NativeFilters FontAssets::DS_BLACK_FILTERS{F::dropShadow(1, 45, 0x000000, 1, 0, 0)};
const NativeFilters FontAssets::DS_WHITE_FILTERS{F::dropShadow(1, 45, 0xFFFFFF, 1, 0, 0)};
const NativeFilters FontAssets::REWARD_FILTERS{
    bevel(8, 90, 0xFFFFFF, 1, 0x000000, 0.5f, 60, 3, 0.57f),
    F::dropShadow(2, 90, 0x000000, 1, 0, 0),
    F::glow(0x000000, 1, 2, 2, 4.4f),
};
const NativeFilters FontAssets::WIN_FILTERS =
    resultFilters({0xFFFF66, 0xFFCC00, 0xFF9900, 0xFF7800}, 0xFFFF00, 0xFF9900);
// The glow list repeats each grey, two light entries and then two dark ones, where the win list
// has four different colours.
const NativeFilters FontAssets::LOSE_FILTERS =
    resultFilters({0xCCCCCC, 0xCCCCCC, 0x666666, 0x666666}, 0x999999, 0xFFFFFF);
const NativeFilters FontAssets::HEADERS_FILTERS{F::dropShadow(1, 45, 0x000000, 1, 0, 0, 0.5f),
                                                F::glow(0x000000, 1, 2, 2, 2)};
const NativeFilters FontAssets::SETTINGS_FILTERS{F::dropShadow(1, 45, 0xFFFFFF, 1, 0, 0, 0.5f),
                                                 F::glow(0xFFFFFF, 1, 4, 3, 1)};
const NativeFilters FontAssets::SIMPLE_LABEL_FILTERS{F::dropShadow(1, 45, 0x000000, 0.5f, 0, 0),
                                                     F::glow(0x000000, 1, 3, 3, 3, 3)};
const NativeFilters FontAssets::ALERT_MESSAGE_FILTERS{F::dropShadow(1, 45, 0xFFFFFF, 1, 0, 0)};

}  // namespace frame::gpu
