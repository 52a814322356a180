/*
 * Replaces the three move hooks of the solitaire effect with changes of scale, while sounds,
 * shadow, clip and colour still come from the base class.
 */
#include "ui/classic/GrowButtonEffect.h"

#include "platform/tween/TweenEngine.h"
#include "ui/classic/ButtonGraphic.h"
#include "ui/gpu/UiContext.h"

namespace ui::classic {

namespace {

void scaleTo(ButtonGraphic& graphic, double seconds, double scale, double delay = 0) {
    // Without a tween engine the end scale is set at once, and seconds and delay have no effect.
    if (auto* tweens = ui::gpu::UiContext::services().tweens) {
        tweens->to(graphic, seconds, {{"scaleX", scale}, {"scaleY", scale}}, {.delay = delay});
    } else {
        graphic.scaleX = scale;
        graphic.scaleY = scale;
    }
}

}  // namespace

void GrowButtonEffect::pressMove(ButtonGraphic& graphic) {
    scaleTo(graphic, 0.1, 1);
}
void GrowButtonEffect::overMove(ButtonGraphic& graphic) {
    scaleTo(graphic, 0.25, GROWTH);
}
void GrowButtonEffect::outMove(ButtonGraphic& graphic, double delay) {
    scaleTo(graphic, 0.25, 1, delay);
}

void GrowButtonEffect::setEnabled(ButtonGraphic& graphic, bool enabled) {
    SolitaireButtonEffects::setEnabled(graphic, enabled);
    // The base call switches the graphic itself; its children are switched here.
    graphic.setMouseChildren(enabled);
}

}  // namespace ui::classic
