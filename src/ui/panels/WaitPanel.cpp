/*
 * Shows one fixed line of text in the middle of the stage.
 */
#include "ui/panels/WaitPanel.h"

#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace ui::panels {

WaitPanel::WaitPanel() {
    drawBackground = true;
    isCascadeAllowed = true;
    isQueueAllowed = false;
}

void WaitPanel::setPanel() {
    auto text = ui::gpu::FontAssets::createTextField(500, 70, 40, 0xFFFFFF,
                                                     ui::gpu::FontAssets::dsBlackFilters());
    text->setText("Wait please");
    // Half of what the 500 x 70 field leaves free goes on each side: a stage 1000 wide puts it at
    // x 250.
    text->setPosition((ui::gpu::UiContext::stageWidth() - 500) / 2,
                      (ui::gpu::UiContext::stageHeight() - 70) / 2);
    gpuView->contClip().addChild(text);
}

}  // namespace ui::panels
