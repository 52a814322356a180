/*
 * Waits a short moment after initialize, then binds to the model's online friends and passes each
 * list on through setFriends. inject must supply the game model first, and leaving the stage
 * cancels a wait still in progress.
 */
#include "screens/lobby/pvp/OnlineFriendsListView.h"

#include "platform/debug/Log.h"
#include "platform/mvc/Injector.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::pvp {

OnlineFriendsListView::OnlineFriendsListView(UpdateUsers updateUsers)
    : updateUsers_(std::move(updateUsers)) {}

void OnlineFriendsListView::inject(const platform::mvc::Injector& injector) {
    ViewBase::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

void OnlineFriendsListView::initialize() {
    auto* tweens = ui::gpu::UiContext::services().tweens;
    // Without either service the view logs an error and stays idle; its callback is then not
    // called by any binding.
    if (gameModel_ == nullptr || tweens == nullptr) {
        platform::debug::Log::error("OnlineFriendsListView",
                                    "no game model or tween engine: online friends not shown");
        return;
    }
    // The delayed call captures the bare this, so its handle is kept for onRemovedFromStage to
    // cancel.
    delay_ = tweens->delayedCall(
        BIND_DELAY,
        [this] {
            // A view that left the stage meanwhile binds nothing.
            if (onStage() && gameModel_ != nullptr) {
                setBinding<std::vector<nlohmann::json>>(
                    gameModel_->onlineFriends,
                    [this](const std::vector<nlohmann::json>& friends) { setFriends(friends); });
            }
        },
        {&owner_});
}

void OnlineFriendsListView::setFriends(const std::vector<nlohmann::json>& friends) {
    // An empty callback is allowed; an empty list is still passed on, since it means nobody is
    // online.
    if (updateUsers_) {
        updateUsers_(friends);
    }
}

void OnlineFriendsListView::onRemovedFromStage() {
    delay_.cancel();
    ViewBase::onRemovedFromStage();
}

}  // namespace screens::lobby::pvp
