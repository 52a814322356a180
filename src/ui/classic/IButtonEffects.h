// How a classic button looks as the pointer presses, releases, enters and
// leaves it and as it is enabled or disabled.
#pragma once

namespace ui::classic {

class ButtonGraphic;

class IButtonEffects {
public:
    virtual ~IButtonEffects() = default;
    virtual void init(ButtonGraphic& graphic, bool sounds = false) = 0;
    virtual void down(ButtonGraphic& graphic) = 0;
    virtual void up(ButtonGraphic& graphic) = 0;
    virtual void over(ButtonGraphic& graphic) = 0;
    virtual void out(ButtonGraphic& graphic) = 0;
    virtual void setEnabled(ButtonGraphic& graphic, bool enabled) = 0;
    virtual void setDefaultY(double y) = 0;
};

}  // namespace ui::classic
