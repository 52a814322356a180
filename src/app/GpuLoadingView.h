// The loading driver's view over the UI layer's loading screen on the GPU
// root: it forwards progress and the login choice, and fades the screen out
// with a tween of its alpha.
#pragma once

#include <memory>

#include "frame/main/LoadingView.h"

namespace platform::gpu {
class Container;
}
namespace platform::tween {
class TweenEngine;
}
namespace ui::loading {
class GpuPreloaderView;
}

namespace app {

class GpuLoadingView final : public frame::main::LoadingView {
public:
    // Adds a new loading screen to root; the engine must outlive the view.
    GpuLoadingView(platform::gpu::Container& root, platform::tween::TweenEngine& tweens);
    ~GpuLoadingView() override;

    void setPercent(int percent) override;
    void showButtons(bool showLogin, std::function<void(bool isGuest)> callback) override;
    void showConnectToWorld() override;
    void fadeOut(std::function<void()> done) override;

    ui::loading::GpuPreloaderView& view() { return *view_; }

private:
    platform::tween::TweenEngine& tweens_;
    std::shared_ptr<ui::loading::GpuPreloaderView> view_;
};

}  // namespace app
