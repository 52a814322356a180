/*
 * Asks the player to confirm leaving, with an exit, a resume and a close button. setPanel() sends
 * all three to onPress(), which runs one of the two constructor callbacks and then requests the
 * panel's removal.
 */
#include "ui/panels/ExitRequestPanel.h"

#include "ui/gpu/GpuAbstractView.h"

namespace ui::panels {

using ui::gpu::TextContent;

// A missing callback becomes an empty function, so onPress() can call its choice unchecked;
// onRemovedFromStage() puts empty functions back for the same reason.
ExitRequestPanel::ExitRequestPanel(std::function<void()> yes, std::function<void()> no)
    : yes_(yes ? std::move(yes) : [] {}), no_(no ? std::move(no) : [] {}) {
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    drawBackground = true;
    view_ = ui::gpu::GpuAbstractView::make<ui::popup::GpuAlertView>(
        "alert_ExitGame", TextContent::ofKey("exit_title"), TextContent::ofKey("exit_body"));
    gpuView->contClip().addChild(view_);
}

void ExitRequestPanel::setPanel() {
    // Weak, so that the view's handlers do not keep their own panel alive.
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    auto handler = [weak](const std::string& key) {
        if (auto alive = std::static_pointer_cast<ExitRequestPanel>(weak.lock())) {
            alive->onPress(key);
        }
    };
    view_->initButtons({"exit", "resume"}, handler);
    gpuView->setCloseBtn(*view_, view_->getCloseBtnCrd(), handler);
}

void ExitRequestPanel::onPress(const std::string& key) {
    auto self = shared_from_this();
    // Closing counts as resuming; any other key means yes. The copy outlives a removal during the
    // call.
    std::function<void()> run = key == "close" || key == "resume" ? no_ : yes_;
    run();
    requestRemoval({pname()});
}

void ExitRequestPanel::onRemovedFromStage() {
    view_->destroy();
    yes_ = [] {};
    no_ = [] {};
    Panel::onRemovedFromStage();
}

}  // namespace ui::panels
