/*
 * Drives the two-choice popup from setPanel to removal. setPanel builds the popup view and a
 * friends list view that feeds it, and hands the same key handler to the view and to the header,
 * so each press ends in clickHandler. From there the panel works only through events sent to its
 * dispatcher: opening a panel, asking for its own removal with the next panel attached, or
 * requesting a new login. inject must run before setPanel, which gives up without a game model.
 */
#include "screens/lobby/pvp/ChallengeTypePanel.h"

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/vos/PlayerVO.h"
#include "platform/debug/Log.h"
#include "platform/mvc/Injector.h"
#include "ui/gpu/UiContext.h"
#include "ui/panels/AlertPanel.h"

namespace screens::lobby::pvp {

using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using ui::gpu::TextContent;

namespace {

// Wraps "open this panel" into an event that a REMOVE_PANEL request can carry as its follow-up, so
// one dispatch names both the panel to close and the next one.
std::shared_ptr<platform::mvc::Event> openByName(const std::string& panel) {
    return std::make_shared<UIEvent>(UIEvent::ADD_PANEL, nlohmann::json{{"panel", panel}});
}

}  // namespace

ChallengeTypePanel::ChallengeTypePanel(FriendsInvitation& friends) : friends_(friends) {
    drawBackground = true;
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    defaultTransitionType = TRANSITION_FADE;
}

void ChallengeTypePanel::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

void ChallengeTypePanel::setPanel() {
    if (gameModel_ == nullptr) {
        platform::debug::Log::error("ChallengeTypePanel", "shown without a game model");
        return;
    }
    // The view keeps this handler, and the panel owns the view, so a strong reference here would
    // form a cycle that is never freed. With the weak one, a press that comes after the panel is
    // gone does nothing.
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    auto handler = [weak](const std::string& key) {
        if (auto alive = std::static_pointer_cast<ChallengeTypePanel>(weak.lock())) {
            alive->clickHandler(key);
        }
    };
    view_ = ui::gpu::GpuAbstractView::make<GpuChoicePopupView>("challengeTypePanel", handler,
                                                               *gameModel_);
    gpuView->contClip().addChild(view_);
    gpuView->setHeader("pvp_price_title", handler);
    // Both checks in the callback are needed: onRemovedFromStage destroys the view but leaves
    // view_ set, so the pointer can still lock while the view is already destroyed.
    std::weak_ptr<GpuChoicePopupView> popup = view_;
    friendsView_ = std::make_shared<OnlineFriendsListView>(
        [popup](const std::vector<nlohmann::json>& friends) {
            if (auto alive = popup.lock(); alive && !alive->isDestroyed()) {
                alive->updateUsers(friends);
            }
        });
    addChild(friendsView_);
    // This callback captures the bare this, so the subscription must not outlive the panel;
    // onRemovedFromStage resets it.
    resize_ = ui::gpu::UiContext::onResize([this] {
        if (view_) {
            view_->redraw();
        }
        if (gpuView) {
            gpuView->redraw();
        }
    });
}

void ChallengeTypePanel::clickHandler(const std::string& key) {
    if (dispatcher == nullptr || gameModel_ == nullptr) {
        return;
    }
    // Dispatching a removal may drop the last outside owner of the panel while this method still
    // runs. The local pointer keeps it alive until the return.
    auto keep = shared_from_this();
    if (key == "close") {
        UIEvent request =
            UIEvent::withNames(UIEvent::REMOVE_PANEL, {pname()}, openByName("SaloonsPanel"));
        dispatcher->dispatchEvent(request);
        return;
    }
    if (key == "friends") {
        if (!friends_.isFBConnected()) {
            // The alert can be answered after this panel is gone, so its callback captures the
            // dispatcher and not the panel. The dispatcher must outlive the alert.
            platform::mvc::EventDispatcher* core = dispatcher;
            requestOpen(std::make_shared<ui::panels::AlertPanel>(
                TextContent::ofKey("connect_to_fb_title"), TextContent::ofKey("connect_to_fb_body"),
                "ok", nullptr,
                [core] {
                    WorldEvent login(WorldEvent::RE_LOGIN);
                    core->dispatchEvent(login);
                },
                "alert_fb_connect"));
            return;
        }
        // An empty list turns the same button into an invitation, matching the "invite" label that
        // updateUsers sets for a count of 0. Neither branch asks for this panel's removal.
        const std::vector<nlohmann::json>& online = gameModel_->onlineFriends.get();
        if (online.empty()) {
            friends_.inviteFriends();
            return;
        }
        frame::core::events::PanelRequest request;
        request.descriptor = {{"panel", "ChallengePanel"}};
        request.argument = online;
        UIEvent open(UIEvent::ADD_PANEL, request);
        dispatcher->dispatchEvent(open);
        return;
    }
    if (key == "world") {
        const auto& player = gameModel_->player.get();
        const auto& saloon = gameModel_->currentSaloon.get();
        if (!player || !saloon) {
            return;
        }
        // The cooldown is checked against the server's time held in the model. When it has passed,
        // the search opens at once; otherwise a waiting panel opens and gets the same step as its
        // button callback.
        if (player->gameEnabled(saloon->versusTimerId.get(), gameModel_->currentServerTime.get(),
                                saloon->versusCooldown.get())) {
            launchPvP();
            return;
        }
        platform::mvc::EventDispatcher* core = dispatcher;
        frame::core::events::PanelRequest request;
        request.descriptor = {{"panel", "WaitOrUnlockPanel"}, {"pvp", true}};
        // Repeats launchPvP with a literal panel name instead of calling it, since the press may
        // come when this panel no longer exists.
        request.buttonCallback = [core] {
            UIEvent search =
                UIEvent::withNames(UIEvent::REMOVE_PANEL, {"Leaderboard", "ChallengeTypePanel"},
                                   openByName("PvPPricePanel"));
            core->dispatchEvent(search);
        };
        UIEvent open(UIEvent::ADD_PANEL, request);
        dispatcher->dispatchEvent(open);
    }
}

void ChallengeTypePanel::launchPvP() {
    UIEvent search = UIEvent::withNames(UIEvent::REMOVE_PANEL, {"Leaderboard", pname()},
                                        openByName("PvPPricePanel"));
    dispatcher->dispatchEvent(search);
}

void ChallengeTypePanel::onRemovedFromStage() {
    // The resize subscription goes first, so no redraw can be triggered on a view that is being
    // destroyed.
    resize_.reset();
    if (view_) {
        view_->destroy();
    }
    Panel::onRemovedFromStage();
}

}  // namespace screens::lobby::pvp
