// The saloon carousel's logic: it follows GameModel.currentSaloon and glides
// its cards to the new selection, plays the unlock sequence when the lobby is
// built after a saloon was unlocked, and starts a "4 vs 4" tournament (or its
// cooldown popup) from the selected card's Play button.
#pragma once

#include <memory>
#include <string>

#include "frame/models/GameModel.h"
#include "platform/tween/Handle.h"
#include "platform/tween/Owner.h"
#include "screens/lobby/LobbyServices.h"
#include "ui/panels/ViewBase.h"

namespace screens::lobby {

class GpuCarouselView;
class GpuSalonView;

class CarouselView : public ui::panels::ViewBase {
public:
    static constexpr double UNLOCK_DELAY = 0.5;

    // host: the lobby's GPU view, which outlives this sub-view.
    CarouselView(GpuSalonView& host, LobbyServices services);
    ~CarouselView() override;

    std::string_view className() const override { return "CarouselView"; }

    void inject(const platform::mvc::Injector& injector) override;
    void initialize() override;
    void onAddedToStage() override;
    void onRemovedFromStage() override;

    void setCurrentSaloon(const frame::vos::SaloonPtr& saloon);
    const frame::vos::SaloonPtr& currentSaloon() const { return currentSaloon_; }
    void onTournamentClick(const std::string& id);

    const std::shared_ptr<GpuCarouselView>& view() const { return view_; }

private:
    void startTournament();

    GpuSalonView* host_;  // not owned
    LobbyServices services_;
    frame::models::GameModel* gameModel_ = nullptr;
    frame::vos::SaloonPtr currentSaloon_;
    double delay_ = 0;
    std::shared_ptr<GpuCarouselView> view_;
    platform::tween::Handle snap_;
    platform::tween::Owner owner_;
};

}  // namespace screens::lobby
