/*
 * Covers the stage with a black picture and centres the connecting group on it. onStage() builds
 * both, lays them out once and then subscribes layout() to resizes; destroy() ends that
 * subscription before it releases the line.
 */
#include "ui/loading/GpuConnectProgress.h"

#include "ui/gpu/UiContext.h"

namespace ui::loading {

using ui::gpu::UiContext;

void GpuConnectProgress::onStage() {
    background_ = platform::gpu::Image::create(UiContext::colorTexture(0xFF000000));
    addChild(background_);
    line_ = ConnectingLine::make("SmallLoaderClip");
    addChild(line_.group);
    layout();
    resizeWatch_ = UiContext::onResize([this] { layout(); });
}

void GpuConnectProgress::layout() {
    background_->setWidth(UiContext::stageWidth());
    background_->setHeight(UiContext::stageHeight());
    // A group 300 wide on a stage of 1365 starts at x = 532.5.
    line_.group->setPosition((UiContext::stageWidth() - line_.group->width()) / 2,
                             (UiContext::stageHeight() - line_.group->height()) / 2);
}

void GpuConnectProgress::destroy(bool flag) {
    resizeWatch_.reset();
    line_.release();
    GpuAbstractView::destroy(flag);
}

}  // namespace ui::loading
