// Measures single lines of text, so text fields can wrap and shrink to fit
// without a renderer. The installed measurer is the SDL_ttf one in the app
// and a fixed-advance one in tests, which needs no font.
#pragma once

#include <memory>
#include <string_view>

#include "platform/gpu/TextFormat.h"

namespace platform::gpu {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float lineWidth(const TextFormat& format, std::string_view line) const = 0;
    virtual float lineHeight(const TextFormat& format) const = 0;

    static const TextMeasurer& current();
    // Installs a measurer; nullptr restores the fixed-advance one.
    static void install(std::shared_ptr<const TextMeasurer> measurer);
};

// Every character advances 0.6 of the font size; lines are 1.2 sizes high.
class FixedAdvanceMeasurer final : public TextMeasurer {
public:
    float lineWidth(const TextFormat& format, std::string_view line) const override;
    float lineHeight(const TextFormat& format) const override { return format.size * 1.2f; }
};

}  // namespace platform::gpu
