#include "ui/gpu/GpuAbstractView.h"

namespace ui::gpu {

GpuAbstractView::~GpuAbstractView() = default;

void GpuAbstractView::build() {
    stageHook_ = addStageListener(StageChange::Added, [this] {
        if (staged_ || destroyed_) {
            return;
        }
        staged_ = true;
        removeStageListener(stageHook_);
        onStage();
    });
    drawScreen();
}

void GpuAbstractView::destroy(bool) {
    destroyed_ = true;
    owner_.destroy();
    removeTouchListeners();
    removeStageListeners();
    removeChildren();
    removeFromParent();
}

void GpuAbstractView::clearClip(platform::gpu::Container* clip) {
    if (clip == nullptr) {
        return;
    }
    clip->removeChildren();
    clip->removeFromParent();
}

}  // namespace ui::gpu
