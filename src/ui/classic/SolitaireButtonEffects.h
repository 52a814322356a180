// The classic button effect from the world's start on: a lift of 2 units
// with a soft shadow under the pointer, a press that drops it back, sounds,
// and the graphic's "animation" clip played while it is pointed at. One
// remembered rest position per effect object, shared by its graphics.
#pragma once

#include <map>
#include <memory>

#include "platform/classic/DisplayObject.h"
#include "ui/classic/IButtonEffects.h"

namespace ui::classic {

class SolitaireButtonEffects : public IButtonEffects {
public:
    void init(ButtonGraphic& graphic, bool sounds = false) override;
    void down(ButtonGraphic& graphic) override;
    void up(ButtonGraphic& graphic) override;
    void over(ButtonGraphic& graphic) override;
    void out(ButtonGraphic& graphic) override;
    void setEnabled(ButtonGraphic& graphic, bool enabled) override;
    void setDefaultY(double y) override { defaultY_ = y; }
    double defaultY() const { return defaultY_; }

protected:
    // The lift (y) or, for the grow effect, the scale.
    virtual void pressMove(ButtonGraphic& graphic);
    virtual void overMove(ButtonGraphic& graphic);
    virtual void outMove(ButtonGraphic& graphic, double delay);
    bool soundsOn(const ButtonGraphic& graphic) const;
    void play(ButtonGraphic& graphic, const char* sound) const;

    double defaultY_ = 0;

private:
    // Per class, shared by all effect objects; weak keys.
    static std::map<std::weak_ptr<platform::classic::DisplayObject>, bool,
                    std::owner_less<std::weak_ptr<platform::classic::DisplayObject>>>&
    soundFlags();
};

}  // namespace ui::classic
