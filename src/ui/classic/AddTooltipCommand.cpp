#include "ui/classic/AddTooltipCommand.h"

#include "platform/classic/DisplayObjectContainer.h"
#include "platform/gpu/Container.h"
#include "platform/mvc/Injector.h"
#include "platform/mvc/ViewRegistry.h"
#include "ui/classic/TooltipRequest.h"

namespace ui::classic {

platform::gpu::Point AddTooltipCommand::placement(float pointerX, float pointerY, float width,
                                                  float backgroundHeight) {
    float x = pointerX;
    if (width + pointerX + OFFSET > RIGHT_BOUND) {
        x = pointerX - (width + pointerX + OFFSET - RIGHT_BOUND);
    }
    float y = pointerY + OFFSET;
    if (backgroundHeight + pointerY > BOTTOM_BOUND) {
        y = pointerY - backgroundHeight;
    }
    return {x, y};
}

void AddTooltipCommand::inject(const platform::mvc::Injector& injector) {
    views_ = injector.get<platform::mvc::ViewRegistry>();
}

void AddTooltipCommand::execute(platform::mvc::Event& event) {
    if (views_ == nullptr) {
        return;
    }
    auto container = views_->getView<platform::classic::DisplayObjectContainer>("tooltipContainer");
    const auto* request = event.dataAs<TooltipRequest>();
    if (!container || request == nullptr || !request->tooltip) {
        return;
    }
    container->removeChildren();
    auto gpuContainer = views_->getView<platform::gpu::Container>("GPU_tooltipContainer");
    if (gpuContainer) {
        gpuContainer->removeChildren();
    }
    platform::gpu::Point at =
        placement(request->pointerX, request->pointerY, request->width, request->backgroundHeight);
    if (request->view) {
        request->view->setPosition(at.x, at.y);
        if (gpuContainer) {
            gpuContainer->addChild(request->view);
        }
    }
    if (request->moveTo) {
        request->moveTo(at.x, at.y);
    }
    container->addChild(request->tooltip);
}

}  // namespace ui::classic
