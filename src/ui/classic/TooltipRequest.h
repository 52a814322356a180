// What "TooltipEvent::AddTooltip" carries: the classic tooltip, the GPU node
// that draws it (the classic tree draws nothing and keeps no geometry of its
// own), the pointer position in the tooltip layer, the tooltip's width and
// the height of its background art, and, optionally, where else to put the
// position that the command works out.
#pragma once

#include <functional>
#include <memory>

#include "platform/classic/DisplayObject.h"
#include "platform/gpu/Node.h"

namespace ui::classic {

struct TooltipRequest {
    std::shared_ptr<platform::classic::DisplayObject> tooltip;
    // Goes into "GPU_tooltipContainer" at the worked-out position.
    std::shared_ptr<platform::gpu::Node> view;
    float pointerX = 0;
    float pointerY = 0;
    float width = 0;
    float backgroundHeight = 0;
    std::function<void(float x, float y)> moveTo;
};

}  // namespace ui::classic
