// "HUDPanel": a static panel of the HUD layer, allowed beside other panels,
// whose content is a HUD on the panel's own GPU panel. The lobby builds its
// HUD inside the lobby view; this panel shows the same HUD on its own.
#pragma once

#include <memory>

#include "screens/lobby/HUDView.h"
#include "ui/panels/Panel.h"

namespace screens::lobby {

class HUDPanel : public ui::panels::Panel {
public:
    HUDPanel();

    std::string_view className() const override { return "HUDPanel"; }

    HUDView& view() const { return *view_; }

private:
    std::shared_ptr<HUDView> view_;
};

}  // namespace screens::lobby
