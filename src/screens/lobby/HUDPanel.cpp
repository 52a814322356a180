/*
 * Sets up the HUD panel in its constructor, with view_ and asset sharing one HUDView.
 */
#include "screens/lobby/HUDPanel.h"

namespace screens::lobby {

HUDPanel::HUDPanel() {
    view_ = std::make_shared<HUDView>(*gpuView);
    asset = view_;
    isHUD = true;
    isStatic = true;
    isCascadeAllowed = true;
}

}  // namespace screens::lobby
