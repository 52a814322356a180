// The tournament choice between the lobby's Tourney button and the start of
// a tournament: "4 vs 4" or "8 vs 8" with their prizes. A choice asks online
// play to start that tournament; closing brings the lobby back.
#pragma once

#include <memory>

#include "frame/models/GameModel.h"
#include "platform/bind/Subscription.h"
#include "screens/lobby/pvp/GpuChoicePopupView.h"
#include "ui/panels/Panel.h"

namespace screens::lobby::tournament {

class TournamentTypePanel : public ui::panels::Panel {
public:
    TournamentTypePanel();
    std::string_view className() const override { return "TournamentTypePanel"; }

    screens::lobby::pvp::GpuChoicePopupView* view() const { return view_.get(); }

    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void onRemovedFromStage() override;
    void clickHandler(const std::string& key);

private:
    frame::models::GameModel* gameModel_ = nullptr;
    std::shared_ptr<screens::lobby::pvp::GpuChoicePopupView> view_;
    platform::bind::Subscription resize_;
};

}  // namespace screens::lobby::tournament
