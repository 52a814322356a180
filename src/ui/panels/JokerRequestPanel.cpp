/*
 * Offers the magic joker for tickets and turns every press, and the end of the time limit, into a
 * call of onPress. The constructor builds the view; setPanel fills it and starts the limit.
 * onPress then declines, leads to the shop by way of an alert, or accepts. Removal cancels the
 * limit and drops both continuations.
 */
#include "ui/panels/JokerRequestPanel.h"

#include <nlohmann/json.hpp>

#include "frame/core/events/UIEvent.h"
#include "frame/vos/PlayerVO.h"
#include "platform/mvc/Injector.h"
#include "platform/tween/TweenEngine.h"
#include "services/stats/Stats.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"
#include "ui/panels/AlertPanel.h"

namespace ui::panels {

using frame::core::events::UIEvent;
using ui::gpu::TextContent;

JokerRequestPanel::JokerRequestPanel(std::function<void()> yes, std::function<void()> no)
    : yes_(std::move(yes)), no_(std::move(no)) {
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    drawBackground = true;
    view_ = ui::gpu::GpuAbstractView::make<ui::popup::GpuAlertView>(
        "jokerRequest", TextContent::ofKey("joker_request_title"),
        TextContent::ofKey("joker_request_body"));
    gpuView->contClip().addChild(view_);
}

void JokerRequestPanel::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

void JokerRequestPanel::setPanel() {
    view_->updateMessageSize({0, 110, 0, 120});
    float height = view_->height();
    view_->getTextField({0, height - 100, 515, 50}, 27, 0xFFFF33,
                        TextContent::ofKey("joker_request_body2"),
                        ui::gpu::FontAssets::simpleLabelFilters());
    // Through the weak pointer a late press or timer call ends quietly once the panel is gone.
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    auto handler = [weak](const std::string& key) {
        if (auto alive = std::static_pointer_cast<JokerRequestPanel>(weak.lock())) {
            alive->onPress(key);
        }
    };
    std::int32_t price = gameModel_ != nullptr ? gameModel_->magicJokerPrice.get() : 0;
    view_->initButtons({ui::popup::ButtonItem("buy_joker_and_continue", std::to_string(price))},
                       handler);
    gpuView->setCloseBtn(*view_, view_->getCloseBtnCrd(), handler);
    if (auto* tweens = ui::gpu::UiContext::services().tweens) {
        limit_ = tweens->delayedCall(LIMIT_SECONDS, [handler] { handler("close"); }, {&owner()});
    }
}

// Any key but close counts as the purchase. The held self keeps the panel alive while a
// continuation or a removal request drops other references to it.
void JokerRequestPanel::onPress(const std::string& key) {
    auto self = shared_from_this();
    if (key == "close") {
        limit_.cancel();
        if (no_) {
            // A copy is called because leaving the stage clears no_, which must not destroy the
            // function while it runs.
            std::function<void()> no = no_;
            no();
        }
        // The limit keeps running under the no-cash alert, so a timeout may find that alert and
        // the shop open; the manager skips names that are not open.
        requestRemoval({"JokerRequestPanel", "AlertPanel", "PurchaseCashPanel"});
        return;
    }
    std::int32_t price = gameModel_ != nullptr ? gameModel_->magicJokerPrice.get() : 0;
    std::int32_t cash = 0;
    if (gameModel_ != nullptr && gameModel_->player.get()) {
        cash = gameModel_->player.get()->cash.get();
    }
    // Equal is enough: at price 5, a player with 5 tickets buys and one with 4 gets the alert.
    if (cash < price) {
        // The alert can outlive this panel, so its callback captures the dispatcher and not this.
        platform::mvc::EventDispatcher* core = dispatcher;
        auto alert = std::make_shared<AlertPanel>(
            TextContent::ofKey("no_cash_title"), TextContent::ofKey("no_cash_body"), "buy_now",
            nullptr,
            [core] {
                if (core != nullptr) {
                    core->dispatchEvent(UIEvent(UIEvent::ADD_PANEL,
                                                nlohmann::json{{"panel", "PurchaseCashPanel"}}));
                }
            },
            "alert_outOfTickets");
        requestOpen(alert);
        return;
    }
    limit_.cancel();
    services::stats::Stats::ticketSpent(std::to_string(price), 6);
    if (yes_) {
        std::function<void()> yes = yes_;
        yes();
    }
    requestRemoval({"JokerRequestPanel"});
}

void JokerRequestPanel::onRemovedFromStage() {
    limit_.cancel();
    yes_ = nullptr;
    no_ = nullptr;
    view_->destroy();
    Panel::onRemovedFromStage();
}

}  // namespace ui::panels
