/*
 * Builds the shared text styles: small filter lists for each kind of label, and a factory for text
 * fields that takes such a list. The lists are made anew on each call, so a caller may change its
 * own without touching another view's.
 */
#include "ui/gpu/FontAssets.h"

namespace ui::gpu {

using platform::gpu::TextFilter;

std::vector<TextFilter> FontAssets::alertMessageFilters() {
    return {TextFilter::glow(0xFFFFFF, 0.8f, 2, 2, 2)};
}
std::vector<TextFilter> FontAssets::simpleLabelFilters() {
    return {TextFilter::dropShadow(2, 90, 0x000000, 0.6f), TextFilter::glow(0x000000, 0.8f, 2, 2)};
}
std::vector<TextFilter> FontAssets::btnLabelFilters() {
    return {TextFilter::glow(0x000000, 0.7f, 2, 2, 2)};
}
std::vector<TextFilter> FontAssets::headersFilters() {
    return {TextFilter::dropShadow(2, 90, 0x3A1E00, 0.8f), TextFilter::glow(0x5A2E00, 1, 2, 2)};
}
std::vector<TextFilter> FontAssets::dsBlackFilters() {
    return {TextFilter::dropShadow(2, 90, 0x000000, 1)};
}
std::vector<TextFilter> FontAssets::rewardFilters() {
    return {TextFilter::stroke(0x000000, 2)};
}

// The field starts without text, which the caller sets later; width and height are the box that
// auto scaling fits it into. An empty filter list leaves the text plain.
std::shared_ptr<platform::gpu::TextField> FontAssets::createTextField(
    float width, float height, float size, std::uint32_t color, std::vector<TextFilter> filters,
    platform::gpu::HAlign align) {
    auto field = platform::gpu::TextField::create(width, height, "", {CPB, size, true});
    field->setColor(color);
    field->setFilters(std::move(filters));
    field->setHAlign(align);
    field->setAutoScale(true);
    field->setTouchable(false);
    return field;
}

}  // namespace ui::gpu
