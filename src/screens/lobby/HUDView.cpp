/*
 * Carries the player's values from the game model to the GPU view. inject has to supply the model
 * before initialize, which otherwise does nothing. After that, each bound change reaches a setter,
 * which stores the value and has the view refresh. Removal from the stage cuts these bindings
 * before the view is destroyed.
 */
#include "screens/lobby/HUDView.h"

#include "frame/core/events/WorldEvent.h"
#include "platform/mvc/Injector.h"
#include "screens/lobby/LobbyRequests.h"

namespace screens::lobby {

using frame::core::events::WorldEvent;

HUDView::HUDView(ui::popup::GpuPanel& host, bool isAlwaysShow) : isAlwaysShow_(isAlwaysShow) {
    view_ = ui::gpu::GpuAbstractView::make<GpuHUDView>();
    host.addChild(view_);
}

HUDView::~HUDView() = default;

void HUDView::inject(const platform::mvc::Injector& injector) {
    ViewBase::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

void HUDView::initialize() {
    if (gameModel_ == nullptr || !view_) {
        return;
    }
    view_->initControls(*gameModel_, [this](const std::string& type) { onClickControl(type); });
    // The player record may be replaced as a whole, so each binding follows
    // the current player's field.
    setBinding<frame::vos::PlayerPtr>(gameModel_->player, [this](
                                                              const frame::vos::PlayerPtr& player) {
        // Drops the previous player's bindings first, so a replaced record can no longer write to
        // the HUD. With no player, the last values stay shown.
        watches_.clear();
        if (!player) {
            return;
        }
        watches_.add(player->cash.bind([this](const std::int32_t& value) { setCash(value); }));
        watches_.add(player->coins.bind([this](const std::int32_t& value) { setCoins(value); }));
        watches_.add(player->xp.bind([this](const double& value) { setXp(value); }));
        watches_.add(player->level.bind([this](const std::int32_t& value) { setLevel(value); }));
    });
    setBinding<engine::table::TableModelPtr>(gameModel_->opponentTableModel,
                                             [this](const engine::table::TableModelPtr& table) {
                                                 setOpponentTableModel(table != nullptr);
                                             });
}

void HUDView::setCoins(double coins) {
    coins_ = coins;
    view_->update();
}

void HUDView::setCash(double cash) {
    cash_ = cash;
    view_->update();
}

void HUDView::setXp(double xp) {
    xp_ = xp;
    view_->updateXP(xp);
}

void HUDView::setLevel(double level) {
    level_ = level;
    view_->update();
    // A level change brings no xp value, so the bar is refreshed with the last one stored.
    view_->updateXP(xp_);
}

void HUDView::setOpponentTableModel(bool exists) {
    // With isAlwaysShow_ set, the table's coming and going never changes the visibility.
    if (!isAlwaysShow_ && view_) {
        view_->setVisible(!exists);
    }
}

void HUDView::onClickControl(const std::string& type) {
    // Any other type, XP included, opens nothing.
    if (type == COINS) {
        LobbyRequests::open(dispatcher, "PurchaseCoinsPanel");
    } else if (type == CASH) {
        LobbyRequests::open(dispatcher, "PurchaseCashPanel");
    }
}

void HUDView::onRemovedFromStage() {
    // Cleared before the view is destroyed, so no later player change reaches a destroyed view.
    watches_.clear();
    if (view_) {
        view_->destroy();
    }
    gameModel_ = nullptr;
    ViewBase::onRemovedFromStage();
}

}  // namespace screens::lobby
