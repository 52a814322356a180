/*
 * Owns the loading screen from construction to destruction and passes the driver's calls on to it.
 * The screen is shared with the root, while the fade runs in the tween engine, so teardown has to
 * deal with both.
 */
#include "app/GpuLoadingView.h"

#include <utility>

#include "platform/gpu/Container.h"
#include "platform/tween/TweenEngine.h"
#include "ui/loading/GpuPreloaderView.h"

namespace app {

GpuLoadingView::GpuLoadingView(platform::gpu::Container& root, platform::tween::TweenEngine& tweens)
    : tweens_(tweens), view_(ui::loading::GpuPreloaderView::make<ui::loading::GpuPreloaderView>()) {
    root.addChild(view_);
}

GpuLoadingView::~GpuLoadingView() {
    // The tween works on the view by reference, so it must go before the view is destroyed.
    tweens_.killTweensOf(*view_);
    view_->destroy(true);
}

void GpuLoadingView::setPercent(int percent) {
    view_->setPercent(percent);
}

void GpuLoadingView::showButtons(bool showLogin, std::function<void(bool isGuest)> callback) {
    view_->showButtons(showLogin, std::move(callback));
}

void GpuLoadingView::showConnectToWorld() {
    view_->showConnectToWorld();
}

void GpuLoadingView::fadeOut(std::function<void()> done) {
    view_->flatten();
    platform::tween::TweenVars vars;
    // done is not called here; it goes to the tween as its completion callback.
    vars.onComplete = std::move(done);
    tweens_.to(*view_, FADE_SECONDS, {{"alpha", 0}}, std::move(vars));
}

}  // namespace app
