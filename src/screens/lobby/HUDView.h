// The lobby's HUD: the player's coins, tickets, level and xp bar, following
// the player through bindings; its "+" buttons open the shops. It hides while
// a game's opponent table exists.
#pragma once

#include <memory>
#include <string>

#include "frame/models/GameModel.h"
#include "platform/bind/Subscription.h"
#include "screens/lobby/GpuHUDView.h"
#include "ui/panels/ViewBase.h"
#include "ui/popup/GpuPanel.h"

namespace screens::lobby {

class HUDView : public ui::panels::ViewBase {
public:
    static constexpr const char* COINS = "Coins";
    static constexpr const char* CASH = "Cash";
    static constexpr const char* XP = "Xp";

    // The GPU view goes into host at once.
    explicit HUDView(ui::popup::GpuPanel& host, bool isAlwaysShow = false);
    ~HUDView() override;

    std::string_view className() const override { return "HUDView"; }

    void inject(const platform::mvc::Injector& injector) override;
    void initialize() override;
    void onRemovedFromStage() override;

    GpuHUDView* view() const { return view_.get(); }
    void setCoins(double coins);
    void setCash(double cash);
    void setXp(double xp);
    void setLevel(double level);
    void setOpponentTableModel(bool exists);
    void onClickControl(const std::string& type);

private:
    frame::models::GameModel* gameModel_ = nullptr;
    std::shared_ptr<GpuHUDView> view_;
    bool isAlwaysShow_;
    double coins_ = 0, cash_ = 0, xp_ = 0, level_ = 0;
    platform::bind::SubscriptionBag watches_;
};

}  // namespace screens::lobby
