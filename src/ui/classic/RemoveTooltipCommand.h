// Hides the classic tooltip: empties "tooltipContainer" and its GPU twin.
#pragma once

#include "platform/mvc/Command.h"

namespace platform::mvc {
class ViewRegistry;
}

namespace ui::classic {

class RemoveTooltipCommand : public platform::mvc::Command {
public:
    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

private:
    platform::mvc::ViewRegistry* views_ = nullptr;
};

}  // namespace ui::classic
