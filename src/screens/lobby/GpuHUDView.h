// The GPU half of the lobby's HUD: the coin, ticket and level boxes side by
// side at the top of the lobby.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/models/GameModel.h"
#include "screens/lobby/GpuHudIndicatorAdded.h"
#include "screens/lobby/GpuHudXpIndicator.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::lobby {

class GpuHUDView : public ui::gpu::GpuAbstractView {
public:
    using OnClick = std::function<void(const std::string& type)>;

    void initControls(frame::models::GameModel& model, OnClick onClick);
    void redraw();
    void update();
    void updateXP(double xp);

    GpuHudIndicatorAdded* coinIndicator() const { return coinIndicator_.get(); }
    GpuHudIndicatorAdded* cashIndicator() const { return cashIndicator_.get(); }
    GpuHudXpIndicator* xpIndicator() const { return xpIndicator_.get(); }

    // The bar percent and the hint's xp and level for an xp value, by the
    // ascending level thresholds.
    struct XpState {
        int percent = 1;
        long long xpToNext = 0;
    };
    static XpState xpState(const std::vector<double>& thresholds, double xp, double playerXp);

    void destroy(bool flag = false) override;

private:
    frame::models::GameModel* model_ = nullptr;  // not owned: the app's model
    std::shared_ptr<GpuHudIndicatorAdded> coinIndicator_;
    std::shared_ptr<GpuHudIndicatorAdded> cashIndicator_;
    std::shared_ptr<GpuHudXpIndicator> xpIndicator_;
};

}  // namespace screens::lobby
