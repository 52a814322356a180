/*
 * Asks before logging out: setPanel routes the buttons and the close button to onPress, which
 * calls the account for one key and then requests the panel's own removal.
 */
#include "ui/panels/LogoutPanel.h"

#include "ui/gpu/GpuAbstractView.h"
#include "ui/gpu/UiContext.h"

namespace ui::panels {

using ui::gpu::TextContent;
using ui::gpu::UiContext;

namespace {

std::string textOr(const char* key, const char* fallback) {
    return UiContext::hasText(key) ? UiContext::translate(key) : std::string(fallback);
}

}  // namespace

LogoutPanel::LogoutPanel(AccountLogout& account) : account_(account) {
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    drawBackground = true;
    view_ = ui::gpu::GpuAbstractView::make<ui::popup::GpuAlertView>(
        "alert_Logout", TextContent::plain(textOr("logout_title", "Log out?")),
        TextContent::plain(
            textOr("logout_body", "Do you really want to log out from your Facebook account?")));
    gpuView->contClip().addChild(view_);
}

void LogoutPanel::setPanel() {
    // Taken here and not in the constructor, where weak_from_this would still be empty. A strong
    // pointer would let the panel and its view keep each other alive.
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    auto handler = [weak](const std::string& key) {
        if (auto alive = std::static_pointer_cast<LogoutPanel>(weak.lock())) {
            alive->onPress(key);
        }
    };
    view_->initButtons({"cancel", "resume"}, handler);
    gpuView->setCloseBtn(*view_, view_->getCloseBtnCrd(), handler);
}

void LogoutPanel::onPress(const std::string& key) {
    // Holds the panel to the end of the call, as the logout or the removal may drop the last other
    // reference.
    auto self = shared_from_this();
    if (key == "resume") {
        account_.logoutUser();
    }
    requestRemoval({pname()});
}

void LogoutPanel::onRemovedFromStage() {
    view_->destroy();
    Panel::onRemovedFromStage();
}

}  // namespace ui::panels
