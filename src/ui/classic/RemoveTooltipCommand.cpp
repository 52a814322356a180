/*
 * Empties the two tooltip containers, classic and GPU, that it finds by name in the view registry.
 */
#include "ui/classic/RemoveTooltipCommand.h"

#include "platform/classic/DisplayObjectContainer.h"
#include "platform/gpu/Container.h"
#include "platform/mvc/Injector.h"
#include "platform/mvc/ViewRegistry.h"

namespace ui::classic {

void RemoveTooltipCommand::inject(const platform::mvc::Injector& injector) {
    views_ = injector.get<platform::mvc::ViewRegistry>();
}

void RemoveTooltipCommand::execute(platform::mvc::Event&) {
    // With no registry there is nothing to look up, so the command does nothing.
    if (views_ == nullptr) {
        return;
    }
    if (auto container =
            views_->getView<platform::classic::DisplayObjectContainer>("tooltipContainer")) {
        container->removeChildren();
    }
    // Looked up on its own, so a missing classic container does not keep this one from being
    // emptied.
    if (auto container = views_->getView<platform::gpu::Container>("GPU_tooltipContainer")) {
        container->removeChildren();
    }
}

}  // namespace ui::classic
