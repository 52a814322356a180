// The font a text is set in.
#pragma once

#include <string>

namespace platform::gpu {

struct TextFormat {
    std::string fontName;
    float size = 12;
    bool bold = false;
    bool operator==(const TextFormat&) const = default;
};

}  // namespace platform::gpu
