// What "TooltipEvent::AddTooltip" carries: the classic tooltip, the pointer
// position in the tooltip container, the tooltip's width and the height of
// its background art, and where to put the position that the command works
// out (the classic tree keeps no geometry of its own).
#pragma once

#include <functional>
#include <memory>

#include "platform/classic/DisplayObject.h"

namespace ui::classic {

struct TooltipRequest {
    std::shared_ptr<platform::classic::DisplayObject> tooltip;
    float pointerX = 0;
    float pointerY = 0;
    float width = 0;
    float backgroundHeight = 0;
    std::function<void(float x, float y)> moveTo;
};

}  // namespace ui::classic
