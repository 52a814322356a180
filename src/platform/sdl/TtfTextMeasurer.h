// Measures text with the fonts that will draw it, so wrapping and
// shrink-to-fit match the pixels.
#pragma once

#include <memory>

#include "platform/gpu/TextMeasurer.h"
#include "platform/sdl/FontLibrary.h"

namespace platform::sdl {

class TtfTextMeasurer final : public gpu::TextMeasurer {
public:
    explicit TtfTextMeasurer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}
    float lineWidth(const gpu::TextFormat& format, std::string_view line) const override;
    float lineHeight(const gpu::TextFormat& format) const override;

private:
    std::shared_ptr<FontLibrary> fonts_;
};

}  // namespace platform::sdl
