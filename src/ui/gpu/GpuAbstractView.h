// The base of every GPU view of the UI: a build step (drawScreen) run when
// the view is made, a stage step (onStage) run once at its first arrival on
// the GPU stage, also when an ancestor joins it, and destroy. Views are made
// with GpuAbstractView::make, which runs the build step once the derived
// constructor has stored its configuration. A view reports presses to its
// owner through a callback with the control's key; it raises no requests.
#pragma once

#include <memory>
#include <utility>

#include "platform/gpu/Container.h"
#include "platform/tween/Owner.h"

namespace ui::gpu {

class GpuAbstractView : public platform::gpu::Container {
public:
    GpuAbstractView() = default;
    ~GpuAbstractView() override;

    template <typename T, typename... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto view = std::make_shared<T>(std::forward<Args>(args)...);
        view->build();
        return view;
    }

    // Removes every listener and child (children are not disposed: their
    // textures are shared), cancels the view's tweens and delayed calls and
    // leaves the parent. Derived views release what they made, then call it.
    virtual void destroy(bool flag = false);
    bool isDestroyed() const { return destroyed_; }
    // Whether the stage step has run.
    bool hasStaged() const { return staged_; }

protected:
    virtual void drawScreen() {}
    virtual void onStage() {}
    // Empties the container and detaches it; nothing for none.
    static void clearClip(platform::gpu::Container* clip);
    // What the view's tweens and delayed calls belong to.
    platform::tween::Owner& owner() { return owner_; }

private:
    void build();

    platform::tween::Owner owner_;
    platform::gpu::NodeListenerId stageHook_ = 0;
    bool staged_ = false;
    bool destroyed_ = false;
};

}  // namespace ui::gpu
