// Registers a panel-factory maker for every panel class of the UI module, so
// that modules below the UI can open them by class name.
#pragma once

namespace ui::panels {

void registerUiPanels();

}  // namespace ui::panels
