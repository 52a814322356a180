/*
 * Wraps an alert view, reorders its layers once on the stage, and destroys it before the base
 * releases the GPU half.
 */
#include "ui/panels/OpponentLeftPanel.h"

#include "ui/gpu/GpuAbstractView.h"

namespace ui::panels {

OpponentLeftPanel::OpponentLeftPanel(ui::gpu::TextContent title, ui::gpu::TextContent message,
                                     std::string design) {
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    drawBackground = true;
    view_ = ui::gpu::GpuAbstractView::make<ui::popup::GpuAlertView>(
        std::move(design), std::move(title), std::move(message));
    gpuView->contClip().addChild(view_);
}

void OpponentLeftPanel::setPanel() {
    ui::popup::BaseView* body = view_->baseView();
    if (body == nullptr) {
        return;
    }
    // Index 0 is drawn first, so the design goes behind and the mascot in front of the rest: text,
    // design, mascot, title become design, text, title, mascot.
    if (body->design() != nullptr) {
        body->setChildIndex(*body->design(), 0);
    }
    if (body->mascot() != nullptr) {
        body->setChildIndex(*body->mascot(), body->numChildren() - 1);
    }
}

void OpponentLeftPanel::onRemovedFromStage() {
    view_->destroy();
    Panel::onRemovedFromStage();
}

}  // namespace ui::panels
