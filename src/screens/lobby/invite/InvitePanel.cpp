/*
 * Picks the friends to offer, fills the grid view with them and sends the chosen ids when the
 * invite button is pressed. inject has to come before setPanel: without the game model the grid is
 * empty and the mode is "2". Any key ends the panel, and its removal destroys the view.
 */
#include "screens/lobby/invite/InvitePanel.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "frame/core/utils/ArrayUtil.h"
#include "frame/vos/LaunchParams.h"
#include "platform/mvc/Injector.h"
#include "services/web/CallsMap.h"

namespace screens::lobby::invite {

bool InvitePanel::ACTIVE = false;

bool InvitePanel::isSafeId(const std::string& id) {
    // The id must have 1 to 64 bytes, so "ab-12_c" passes while an empty id or "a b" does not.
    if (id.empty() || id.size() > 64) {
        return false;
    }
    return std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-';
    });
}

InvitePanel::InvitePanel(services::web::CallsMap& calls) : calls_(calls) {
    // Set at construction, so it is already true before the panel is shown, and it stays so until
    // removal from the stage.
    ACTIVE = true;
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    drawBackground = true;
    view_ = ui::gpu::GpuAbstractView::make<GpuInviteFriendsView>();
    gpuView->contClip().addChild(view_);
}

void InvitePanel::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

void InvitePanel::setPanel() {
    std::vector<frame::vos::UserPtr> friends;
    std::string mode = "2";
    if (gameModel_ != nullptr) {
        if (const auto& all = gameModel_->facebookFriends.get()) {
            for (const auto& user : *all) {
                if (user && isSafeId(user->userId.get())) {
                    friends.push_back(user);
                }
            }
        }
        if (const auto launch = gameModel_->launchParams.get()) {
            mode = launch->inviteMode;
        }
    }
    // Shuffled before the cut, so with 200 friends any of them can be among the 50. The size check
    // keeps resize from padding a shorter list with null entries.
    friends = frame::core::utils::ArrayUtil::shuffle(friends);
    if (friends.size() > MAX_FRIENDS) {
        friends.resize(MAX_FRIENDS);
    }
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    auto handler = [weak](const std::string& key) {
        if (auto alive = std::static_pointer_cast<InvitePanel>(weak.lock())) {
            alive->onPress(key);
        }
    };
    view_->initList(friends, mode, handler);
    gpuView->setCloseBtn(*view_, view_->getCloseBtnCrd(), handler);
}

void InvitePanel::onPress(const std::string& key) {
    // Holds the panel alive until this method returns, even if the removal drops the last other
    // reference.
    auto self = shared_from_this();
    if (key == "invite_button") {
        // The selection is read before the removal, because destroying the view empties its cells.
        calls_.inviteFriends(nlohmann::json(view_->getSelect()));
    }
    requestRemoval({pname()});
}

void InvitePanel::onRemovedFromStage() {
    ACTIVE = false;
    view_->destroy();
    gameModel_ = nullptr;
    Panel::onRemovedFromStage();
}

}  // namespace screens::lobby::invite
