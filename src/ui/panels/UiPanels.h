// Registers a panel-factory maker for every panel class of the UI module, so
// that modules below the UI can open them by class name.
#pragma once

namespace ui::panels {

class AccountLogout;

// The account must stay until unregisterUiPanels.
void registerUiPanels(AccountLogout& account);
void unregisterUiPanels();

}  // namespace ui::panels
