/*
 * Measures text at a whole pixel size, then scales the result back to the exact size asked for.
 * When the font library returns no font, a fixed-advance estimate is used.
 */
#include "platform/sdl/TtfTextMeasurer.h"

#include <SDL_ttf.h>

#include <cmath>
#include <string>

namespace platform::sdl {

namespace {
// Sizes round to the nearest integer but never below 1, which also keeps the later divisions from
// dividing by zero.
int wholeSize(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}
}  // namespace

float TtfTextMeasurer::lineWidth(const gpu::TextFormat& format, std::string_view line) const {
    int px = wholeSize(format.size);
    TTF_Font* font = fonts_->font(format.fontName, px, format.bold);
    if (font == nullptr) {
        return gpu::FixedAdvanceMeasurer().lineWidth(format, line);
    }
    int width = 0, height = 0;
    std::string text(line);
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) {
        return 0;
    }
    // With size 11.5 the font is opened at 12, and a measured 120 becomes 115.
    return static_cast<float>(width) * format.size / static_cast<float>(px);
}

float TtfTextMeasurer::lineHeight(const gpu::TextFormat& format) const {
    int px = wholeSize(format.size);
    TTF_Font* font = fonts_->font(format.fontName, px, format.bold);
    if (font == nullptr) {
        return gpu::FixedAdvanceMeasurer().lineHeight(format);
    }
    return static_cast<float>(TTF_FontHeight(font)) * format.size / static_cast<float>(px);
}

}  // namespace platform::sdl
