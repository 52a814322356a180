/*
 * Writes each look straight to the graphic, without tweens, sounds or any memory of the rest
 * position.
 */
#include "ui/classic/DefaultButtonEffects.h"

#include "ui/classic/ButtonGraphic.h"

namespace ui::classic {

void DefaultButtonEffects::init(ButtonGraphic& graphic, bool) {
    graphic.handCursor = true;
}
void DefaultButtonEffects::down(ButtonGraphic& graphic) {
    // The move is relative: y 100 becomes 102 and up brings it back to 100, so each down needs
    // exactly one up.
    graphic.y += 2;
}
void DefaultButtonEffects::up(ButtonGraphic& graphic) {
    graphic.y -= 2;
}
void DefaultButtonEffects::over(ButtonGraphic& graphic) {
    graphic.colorOffset = 100;
}

void DefaultButtonEffects::out(ButtonGraphic& graphic) {
    graphic.shadow.reset();
    graphic.colorOffset = 0;
    graphic.colorMultiplier = 1;
}

void DefaultButtonEffects::setEnabled(ButtonGraphic& graphic, bool enabled) {
    graphic.colorOffset = 0;
    graphic.colorMultiplier = enabled ? 1 : 0.5;
}

}  // namespace ui::classic
