// A text broken into placed lines at its final font size, ready to draw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gpu/TextFilter.h"
#include "platform/gpu/TextFormat.h"

namespace platform::gpu {

struct TextLine {
    std::string text;
    float x = 0;  // left edge, in the field's space
    float y = 0;  // top edge
    float width = 0;
};

struct TextLayout {
    TextFormat format;  // size is the size after shrinking
    std::uint32_t color = 0;
    float lineHeight = 0;
    std::vector<TextLine> lines;
    std::vector<TextFilter> filters;
};

}  // namespace platform::gpu
