/*
 * Keeps the one measurer in use behind current() and supplies a font-free fallback; a reference
 * from current() may dangle after the next install().
 */
#include "platform/gpu/TextMeasurer.h"

namespace platform::gpu {

namespace {

std::shared_ptr<const TextMeasurer>& installed() {
    static std::shared_ptr<const TextMeasurer> measurer = std::make_shared<FixedAdvanceMeasurer>();
    return measurer;
}

}  // namespace

const TextMeasurer& TextMeasurer::current() {
    return *installed();
}

void TextMeasurer::install(std::shared_ptr<const TextMeasurer> measurer) {
    installed() = measurer ? std::move(measurer) : std::make_shared<FixedAdvanceMeasurer>();
}

float FixedAdvanceMeasurer::lineWidth(const TextFormat& format, std::string_view line) const {
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "é" is two bytes but one
    // character, so at size 10 it measures 6.
    size_t codePoints = 0;
    for (const char raw : line) {
        const auto c = static_cast<unsigned char>(raw);
        if ((c & 0xC0) != 0x80) {
            ++codePoints;
        }
    }
    return static_cast<float>(codePoints) * format.size * 0.6f;
}

}  // namespace platform::gpu
