/*
 * Shows the friend board as a panel and fills its two lists from the game model. setPanel needs
 * inject to have run and a player to exist; it puts up the view with a spinner, hooks up closing
 * and turning, and schedules createView a second later. createView ranks the friends twice,
 * filling the wins list at once and the coins list shortly after. Callbacks that can come late
 * carry a watch on alive_, which onRemovedFromStage renews before it takes the view down.
 */
#include "screens/shop/boards/FriendsView.h"

#include <algorithm>
#include <set>
#include "frame/context/SetupMap.h"

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "platform/debug/Log.h"
#include "platform/tween/TweenEngine.h"
#include "screens/shop/boards/BoardRanking.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::boards {

using frame::core::events::UIEvent;
using frame::vos::UserPtr;
using ui::gpu::UiContext;

FriendsView::FriendsView() {
    disableBackground = true;
    defaultTransitionType = TRANSITION_FADE;
}

void FriendsView::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
    views_ = injector.get<platform::mvc::ViewRegistry>();
}

void FriendsView::showBackground(bool show) {
    if (views_ == nullptr) {
        return;
    }
    if (auto backgrounds = views_->getView<ui::panels::Panel>("BackgroundsPanel")) {
        backgrounds->setShow(show);
    }
}

// Needs gameModel_ to be set, which setPanel checks before it schedules anything.
std::vector<UserPtr> FriendsView::createFriendsList(const std::string& metric) const {
    std::vector<UserPtr> list;
    const auto& friends = gameModel_->playingFriends.get();
    // The limit applies in the model's order, before sorting, so these are the first ten friends
    // and not the ten best. Null entries are skipped without counting.
    for (std::size_t i = 0; i < friends.size() && list.size() < MAX_FRIENDS; ++i) {
        if (friends[i]) {
            list.push_back(friends[i]);
        }
    }
    std::set<std::string> online;
    for (const auto& record : gameModel_->onlineFriends.get()) {
        if (record.is_object() && record.contains("userId")) {
            const auto& id = record["userId"];
            // Ids can be strings or numbers; dump turns 42 into "42", so both forms compare with
            // the string userId.
            online.insert(id.is_string() ? id.get<std::string>() : id.dump());
        }
    }
    for (const auto& user : list) {
        // The users are shared with the game model, so the flag changes there too. The player
        // joins the list after this step.
        user->isOnline = online.count(user->userId.get()) > 0;
    }
    UserPtr player = gameModel_->player.get();
    if (player) {
        list.insert(list.begin(), player);
    }
    // A stable sort with the player first keeps the player ahead of equals.
    std::stable_sort(list.begin(), list.end(), [&](const UserPtr& a, const UserPtr& b) {
        return BoardRanking::valueOf(*a, metric) > BoardRanking::valueOf(*b, metric);
    });
    return list;
}

void FriendsView::setPanel() {
    if (gameModel_ == nullptr || !gameModel_->player.get()) {
        platform::debug::Log::error("friend-board", "opened without a game model or player");
        return;
    }
    showBackground(false);
    gpuView->setBackground(false);
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    view_ = ui::gpu::GpuAbstractView::make<GpuFrView>([](const std::string&) {},
                                                      gameModel_->player.get());
    gpuView->contClip().addChild(view_);
    view_->setWaiterShow(true);
    // The close button keeps to the top-right corner, less the device's correction.
    auto closeX = [] {
        // Worked out at each call, so a turn of the device picks up the new stage width: at 800
        // wide with a correction of 5 the button sits at x 730.
        return UiContext::stageWidth() - 75 +
               static_cast<float>(frame::context::SetupMap::device_div());
    };
    auto placeClose = [this, alive, closeX] {
        if (!alive) {
            return;
        }
        gpuView->setCloseBtn(*gpuView, {closeX(), 10}, [this, alive](const std::string&) {
            if (alive) {
                closedByPlayer_ = true;
                requestRemoval({pname()});
            }
        });
        if (auto* button = gpuView->closeBtn()) {
            button->setPosition(closeX(), 10);
        }
    };
    placeClose();
    currentPortrait_ = UiContext::isPortrait();
    resize_ = UiContext::onResize([this, alive, placeClose] {
        // Resizes that keep the orientation are ignored; the view is laid out again when portrait
        // and landscape swap.
        if (!alive || !view_ || UiContext::isPortrait() == currentPortrait_) {
            return;
        }
        currentPortrait_ = UiContext::isPortrait();
        view_->setOrientation();
        placeClose();
    });
    if (auto* tweens = UiContext::services().tweens) {
        tweens->delayedCall(1.0,
                            [this, alive] {
                                if (alive && view_) {
                                    createView();
                                }
                            },
                            {&owner()});
    }
}

void FriendsView::createView() {
    view_->fillList(0, createFriendsList(SORT_WINS), SORT_WINS, 1, true, true, GpuBoardView::STEP,
                    true);
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    // Ranked now and held by the delayed call, which then has just the drawing left to do.
    auto coins = createFriendsList(SORT_COINS);
    if (auto* tweens = UiContext::services().tweens) {
        tweens->delayedCall(0.1,
                            [this, alive, coins] {
                                if (alive && view_) {
                                    view_->fillList(1, coins, SORT_COINS, 1, true, true,
                                                    GpuBoardView::STEP, true);
                                }
                            },
                            {&owner()});
    }
    view_->setWaiterShow(false);
}

void FriendsView::onRemovedFromStage() {
    // Goes first, so a delayed fill or close handler that still runs finds its watch ended and
    // leaves the view alone.
    alive_.renew();
    showBackground(true);
    resize_ = {};
    if (view_) {
        view_->destroy();
        view_.reset();
    }
    // The lobby opens when the player pressed the close button; a removal for another reason opens
    // nothing here.
    if (closedByPlayer_ && dispatcher != nullptr) {
        frame::core::events::PanelRequest lobby;
        lobby.descriptor = {{"panel", "SaloonsPanel"}};
        UIEvent open(UIEvent::ADD_PANEL, lobby);
        dispatcher->dispatchEvent(open);
    }
    Panel::onRemovedFromStage();
}

}  // namespace screens::shop::boards
