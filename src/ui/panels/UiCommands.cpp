/*
 * Binds four command classes to the string names under which the registry knows them.
 */
#include "ui/panels/UiCommands.h"

#include "frame/core/CommandRegistry.h"
#include "ui/classic/AddTooltipCommand.h"
#include "ui/classic/RemoveTooltipCommand.h"
#include "ui/panels/AddPanelCommand.h"
#include "ui/panels/RemovePanelCommand.h"

namespace ui::panels {

// Each string repeats its class name by hand, so renaming a class leaves the registered name as it
// was until it is edited too.
void registerUiCommands(frame::core::CommandRegistry& registry) {
    registry.registerCommand<AddPanelCommand>("AddPanelCommand");
    registry.registerCommand<RemovePanelCommand>("RemovePanelCommand");
    registry.registerCommand<ui::classic::AddTooltipCommand>("AddTooltipCommand");
    registry.registerCommand<ui::classic::RemoveTooltipCommand>("RemoveTooltipCommand");
}

}  // namespace ui::panels
