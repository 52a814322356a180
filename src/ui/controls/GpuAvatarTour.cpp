/*
 * Adds a delayed name label to the framed avatar. setFrame starts the base class and makes the
 * label, still unattached; setReady books the call that adds it, tied to owner_, which destroy
 * ends before anything else.
 */
#include "ui/controls/GpuAvatarTour.h"

#include "platform/tween/TweenEngine.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace ui::controls {

GpuAvatarTour::GpuAvatarTour(AvatarUser user, std::uint32_t color, int width, int height)
    : GpuAvatarGame(user, color, width, height, FRAME, true, true), username_(user.username) {}

std::string GpuAvatarTour::shownName(const std::string& username) {
    // Without a "_" find returns npos and the whole name stays; "anna_12" gives "anna".
    return username.substr(0, username.find('_'));
}

void GpuAvatarTour::setFrame(const std::string& label) {
    init(label);
    name_ = ui::gpu::FontAssets::createTextField(63, 30, 20, 0xFFFFFF,
                                                 ui::gpu::FontAssets::btnLabelFilters());
    name_->setText(shownName(username_));
    // The two left-hand labels put the name at x 2, any other label at 60.
    name_->setPosition(label == "opp_left" || label == "player_left" ? 2 : 60, 0);
}

void GpuAvatarTour::setReady() {
    GpuAvatarGame::setReady();
    if (auto* tweens = ui::gpu::UiContext::services().tweens) {
        tweens->delayedCall(0.5,
                            [this] {
                                // The delay may end before setFrame has made a label.
                                if (name_) {
                                    addChild(name_);
                                }
                            },
                            {&owner_});
    }
}

void GpuAvatarTour::destroy() {
    owner_.destroy();
    if (name_) {
        name_->removeFromParent();
    }
    GpuAvatarGame::destroy();
}

}  // namespace ui::controls
