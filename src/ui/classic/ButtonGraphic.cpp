/*
 * Lets a tween read and write the graphic's position, scale and shadow by name; an unknown name
 * returns false and changes nothing.
 */
#include "ui/classic/ButtonGraphic.h"

namespace ui::classic {

bool ButtonGraphic::tweenGet(std::string_view name, double& out) const {
    if (name == "y") {
        out = y;
    } else if (name == "scaleX") {
        out = scaleX;
    } else if (name == "scaleY") {
        out = scaleY;
    } else if (name == "shadowDistance") {
        // A missing shadow reads as 0, 0 and 1, the values of a fresh DropShadow, so a tween
        // starts from the same numbers tweenSet would create.
        out = shadow ? shadow->distance : 0;
    } else if (name == "shadowAlpha") {
        out = shadow ? shadow->alpha : 0;
    } else if (name == "shadowBlur") {
        out = shadow ? shadow->blur : 1;
    } else {
        return false;
    }
    return true;
}

bool ButtonGraphic::tweenSet(std::string_view name, double value) {
    if (name == "y") {
        y = value;
    } else if (name == "scaleX") {
        scaleX = value;
    } else if (name == "scaleY") {
        scaleY = value;
    } else if (name == "shadowDistance" || name == "shadowAlpha" || name == "shadowBlur") {
        // The first write of a shadow value creates the shadow, so a tween towards zero still
        // leaves one behind until someone resets it.
        if (!shadow) {
            shadow = DropShadow{};
        }
        double& field = name == "shadowDistance" ? shadow->distance
                        : name == "shadowAlpha"  ? shadow->alpha
                                                 : shadow->blur;
        field = value;
    } else {
        return false;
    }
    return true;
}

}  // namespace ui::classic
