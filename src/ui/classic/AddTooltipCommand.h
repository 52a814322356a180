// Shows one classic tooltip: empties "tooltipContainer" and its GPU twin,
// places the tooltip 15 units from the pointer, kept inside the 1500 x 700
// area, and adds it, with the GPU node that draws it.
#pragma once

#include "platform/gpu/Point.h"
#include "platform/mvc/Command.h"

namespace platform::mvc {
class ViewRegistry;
}

namespace ui::classic {

class AddTooltipCommand : public platform::mvc::Command {
public:
    static constexpr float OFFSET = 15;
    static constexpr float RIGHT_BOUND = 1500;
    static constexpr float BOTTOM_BOUND = 700;

    static platform::gpu::Point placement(float pointerX, float pointerY, float width,
                                          float backgroundHeight);

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

private:
    platform::mvc::ViewRegistry* views_ = nullptr;
};

}  // namespace ui::classic
