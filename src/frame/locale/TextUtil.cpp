/*
 * Writes one line into a classic field, measuring it again after each one-point font step; a null
 * field or an empty text changes nothing.
 */
#include "frame/locale/TextUtil.h"

#include "platform/classic/TextField.h"

namespace frame::locale {

void TextUtil::setText(platform::classic::TextField* field, const std::string& text) {
    if (!field || text.empty()) {
        return;
    }
    field->setMultiline(false);
    float base = field->defaultFontSize();
    float current = field->fontSize();
    field->setText(text);
    if (base != current) {
        // Undo the downward shift of an earlier fit.
        field->setY(field->y() - (base - current) / 2);
    }
    float size = base;
    while (size > MINIMUM_FONT_SIZE) {
        platform::classic::TextSize measured = field->textSize();
        if (measured.width <= field->width() - 4 && measured.height <= field->height() - 4) {
            break;
        }
        size -= 1;
        // Half a unit down per point lost: going from 20 to 14 moves the field 3, the same (20 -
        // 14) / 2 that the next call takes back.
        field->setY(field->y() + 0.5f);
        field->setFontSize(size);
    }
}

}  // namespace frame::locale
