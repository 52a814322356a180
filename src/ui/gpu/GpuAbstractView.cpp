#include "ui/gpu/GpuAbstractView.h"

#include "platform/tween/TweenEngine.h"
#include "ui/gpu/UiContext.h"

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
    // A tween of another owner may still move this view; the engine holds
    // the view by reference, so it must not outlive the view.
    if (auto* tweens = UiContext::services().tweens) {
        tweens->killTweensOf(*this);
    }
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
