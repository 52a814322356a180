// The loser's panel of a head-to-head game: the rematch costs a ticket, the
// opponent's entry among the playing friends gets one more win, and there is
// no share button.
#pragma once

#include "screens/shop/results/PvPResultPanel.h"

namespace screens::shop::results {

class PvPLosePanel : public PvPResultPanel {
public:
    explicit PvPLosePanel(ResultShare& share, frame::models::GameModel* model = nullptr);
    std::string_view className() const override { return "PvPLosePanel"; }

    void showRewards(const RewardSlots& rewards, platform::gpu::Point position,
                     int spacing = 150) override;

protected:
    std::shared_ptr<platform::gpu::Image> createMascot(platform::gpu::Container& parent) override;
    std::shared_ptr<ui::controls::GpuButton> createBtn(const std::string& key) override;
    void showShareBtn() override {}
};

}  // namespace screens::shop::results
