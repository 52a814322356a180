// The effect of every classic button until the world starts: down and up by
// 2 units, brighter under the pointer, darker when disabled.
#pragma once

#include "ui/classic/IButtonEffects.h"

namespace ui::classic {

class DefaultButtonEffects : public IButtonEffects {
public:
    void init(ButtonGraphic& graphic, bool sounds = false) override;
    void down(ButtonGraphic& graphic) override;
    void up(ButtonGraphic& graphic) override;
    void over(ButtonGraphic& graphic) override;
    void out(ButtonGraphic& graphic) override;
    void setEnabled(ButtonGraphic& graphic, bool enabled) override;
    void setDefaultY(double) override {}
};

}  // namespace ui::classic
