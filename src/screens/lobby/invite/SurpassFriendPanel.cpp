/*
 * Shows the message that the player has surpassed a friend and offers to share it. setPanel builds
 * the view with one avatar, the text and a "share" button; that button and the close button both
 * lead to onPress, which accepts one answer and then removes the panel. The model from inject is
 * needed only for the wins that are shared.
 */
#include "screens/lobby/invite/SurpassFriendPanel.h"

#include <cmath>

#include "frame/vos/PlayerVO.h"
#include "platform/mvc/Injector.h"
#include "screens/lobby/invite/InviteListItem.h"
#include "services/web/CallsMap.h"
#include "ui/gpu/FontAssets.h"

namespace screens::lobby::invite {

using ui::gpu::TextContent;

SurpassFriendPanel::SurpassFriendPanel(frame::vos::UserPtr friendUser,
                                       services::web::CallsMap& calls)
    : friend_(std::move(friendUser)), calls_(calls) {
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    drawBackground = true;
}

void SurpassFriendPanel::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

void SurpassFriendPanel::setPanel() {
    view_ = ui::gpu::GpuAbstractView::make<screens::lobby::challenge::GpuChallengeView>(
        "surpass", TextContent::ofKey("surpass_title"));
    gpuView->contClip().addChild(view_);
    // The handler is kept by controls inside the panel's own view, so it holds the panel weakly
    // and does nothing once the panel is gone.
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    auto handler = [weak](const std::string& key) {
        if (auto alive = std::static_pointer_cast<SurpassFriendPanel>(weak.lock())) {
            alive->onPress(key);
        }
    };
    const platform::gpu::Rectangle body = view_->bodyBounds();
    // Without a friend the panel still opens, with no avatar and an empty name in the message.
    if (friend_) {
        view_->initAvatars({{screens::lobby::challenge::avatarRecord(*friend_), "player_right"}},
                           platform::gpu::Point{0, body.y - 120});
    }
    const std::string name =
        friend_ ? shownName(friend_->username.get(), InviteListItem::MAX_NAME_BYTES)
                : std::string();
    view_->getTextField({body.x + 20, body.y + 20, body.width - 40, body.height - 40}, 30, 0xFFFFFF,
                        TextContent::ofKey("surpass_body", {{"name", name}}),
                        ui::gpu::FontAssets::alertMessageFilters());
    view_->initButtons({"share"}, handler, view_->buttonOffset());
    gpuView->setCloseBtn(*view_, view_->getCloseBtnCrd(), handler);
}

void SurpassFriendPanel::onPress(const std::string& key) {
    if (answered_) {
        return;
    }
    // Set before the share call and the removal, so a second press during either one cannot share
    // twice.
    answered_ = true;
    auto self = shared_from_this();
    // If the friend, the model or the player is missing, "share" simply closes the panel.
    if (key == "share" && friend_ && gameModel_ != nullptr && gameModel_->player.get()) {
        const double wins = gameModel_->player.get()->wins.get();
        // Converting NaN or infinity to int is undefined, so those count as 0 wins; a finite value
        // loses its fraction, 12.9 giving 12.
        calls_.shareSurpassFriend(friend_->userId.get(),
                                  std::isfinite(wins) ? static_cast<int>(wins) : 0);
    }
    requestRemoval({pname()});
}

void SurpassFriendPanel::onRemovedFromStage() {
    // The view exists only after setPanel, so a panel removed earlier has none to destroy.
    if (view_) {
        view_->destroy();
    }
    gameModel_ = nullptr;
    Panel::onRemovedFromStage();
}

}  // namespace screens::lobby::invite
