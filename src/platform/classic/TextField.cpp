#include "platform/classic/TextField.h"

#include <utility>

namespace platform::classic {
namespace {

TextSize fixedAdvance(const std::string& text, float fontSize) {
    // Counts code points, not bytes, so accented texts measure like plain ones.
    std::size_t glyphs = 0;
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        if ((c & 0xC0) != 0x80) {
            ++glyphs;
        }
    }
    return TextSize{static_cast<float>(glyphs) * fontSize * 0.6f, fontSize * 1.2f};
}

TextField::Measure& measure() {
    static TextField::Measure m = fixedAdvance;
    return m;
}

}  // namespace

TextField::TextField(float width, float height, float defaultFontSize)
    : width_(width),
      height_(height),
      defaultFontSize_(defaultFontSize),
      fontSize_(defaultFontSize) {}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    fontSize_ = defaultFontSize_;
}

TextSize TextField::textSize() const {
    return measure()(text_, fontSize_);
}

void TextField::setMeasure(Measure m) {
    measure() = m ? std::move(m) : Measure(fixedAdvance);
}

}  // namespace platform::classic
