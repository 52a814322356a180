// The static panel under the lobby and its family of screens that holds the
// current saloon's full-screen picture for as long as the player stays
// logged in. Full-screen screens hide it with setShow(false) while open.
#pragma once

#include <memory>

#include "frame/models/GameModel.h"
#include "platform/bind/Subscription.h"
#include "screens/lobby/GpuBackgroundsView.h"
#include "screens/lobby/LobbyServices.h"
#include "ui/panels/Panel.h"

namespace screens::lobby {

class BackgroundsPanel : public ui::panels::Panel {
public:
    explicit BackgroundsPanel(LobbyServices services);

    std::string_view className() const override { return "BackgroundsPanel"; }

    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void setShow(bool show) override;
    void removePanel(int type = 0) override;
    void onRemovedFromStage() override;

    GpuBackgroundsView* view() const { return view_.get(); }
    void setCurrentSaloon(const frame::vos::SaloonPtr& saloon);
    void setOldSaloon(const frame::vos::SaloonPtr& saloon);

private:
    void update();

    frame::models::GameModel* gameModel_ = nullptr;
    std::shared_ptr<GpuBackgroundsView> view_;
    frame::vos::SaloonPtr currentSaloon_;
    frame::vos::SaloonPtr oldSaloon_;
    platform::bind::SubscriptionBag bindings_;
};

}  // namespace screens::lobby
