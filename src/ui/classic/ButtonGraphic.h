// The interactive display object of a classic button and the two children a
// button looks for in it: the label field "label_txt" and the clip
// "animation". The classic tree keeps no geometry, so the graphic carries the
// few visual properties the button effects change: its vertical position and
// scale, a colour offset and multiplier, a drop shadow and the hand cursor.
// Pointer notices arrive as events of the types below.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/classic/DisplayObjectContainer.h"
#include "platform/tween/Tweenable.h"

namespace ui::classic {

struct DropShadow {
    double distance = 0;
    double angle = 90;
    double alpha = 0;
    double blur = 1;
};

class ButtonGraphic : public platform::classic::DisplayObjectContainer,
                      public platform::tween::Tweenable {
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";

    std::string_view className() const override { return "ButtonGraphic"; }

    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    int colorOffset = 0;
    double colorMultiplier = 1;
    std::optional<DropShadow> shadow;
    bool handCursor = false;
    bool visible = true;

    bool tweenGet(std::string_view name, double& out) const override;
    bool tweenSet(std::string_view name, double value) override;
};

// The label of a classic button: its text and, when bound, its key.
class ClassicTextField : public platform::classic::DisplayObject {
public:
    std::string_view className() const override { return "ClassicTextField"; }
    std::string text;
    std::string key;
    std::map<std::string, std::string> params;
    bool selectable = true;
    bool fitToBox = false;
};

// A frame clip that the effects play and stop.
class ClassicClip : public platform::classic::DisplayObject {
public:
    std::string_view className() const override { return "ClassicClip"; }
    bool playing = true;
    int frame = 1;
    void play() { playing = true; }
    void gotoAndStop(int f) {
        frame = f;
        playing = false;
    }
};

}  // namespace ui::classic
