// As the solitaire effect, with a slight growth under the pointer in place
// of the lift.
#pragma once

#include "ui/classic/SolitaireButtonEffects.h"

namespace ui::classic {

class GrowButtonEffect : public SolitaireButtonEffects {
public:
    static constexpr double GROWTH = 1.04;
    void setEnabled(ButtonGraphic& graphic, bool enabled) override;

protected:
    void pressMove(ButtonGraphic& graphic) override;
    void overMove(ButtonGraphic& graphic) override;
    void outMove(ButtonGraphic& graphic, double delay) override;
};

}  // namespace ui::classic
