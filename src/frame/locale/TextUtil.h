// Writes text into classic text fields, with an optional shrink-to-fit.
#pragma once

#include <string>

namespace platform::classic {
class TextField;
}

namespace frame::locale {

class TextUtil {
public:
    // One line; the font shrinks a point at a time until the text fits the
    // field less a 2-unit margin, and grows back for a shorter text.
    static void setText(platform::classic::TextField* field, const std::string& text);
    // Shrinking stops at this size; a longer text then overflows.
    static constexpr float MINIMUM_FONT_SIZE = 6;
};

}  // namespace frame::locale
