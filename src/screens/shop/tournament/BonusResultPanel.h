// The result of a bonus round, whatever its outcome: experience, coins and
// the saloon's bonus tickets at the top of the popup, the mascot and a share
// button.
#pragma once

#include <memory>
#include <vector>

#include "platform/tween/Handle.h"
#include "screens/shop/results/AbstractResultPanel.h"
#include "screens/shop/tournament/TournamentShare.h"

namespace screens::shop::tournament {

class BonusResultPanel : public results::AbstractResultPanel {
public:
    static constexpr double STATS_DELAY = 0.49;

    explicit BonusResultPanel(TournamentShare& share);
    std::string_view className() const override { return "BonusResultPanel"; }

    ui::controls::GpuButton* shareButton() const { return shareButton_.get(); }
    platform::gpu::Image* mascot() const { return mascot_.get(); }
    bool ticketsReported() const { return ticketsReported_; }

    void setPanel() override;
    void share() override;
    void showRewards(const results::RewardSlots& rewards, platform::gpu::Point position,
                     int spacing = 150) override;
    void playCustomInTransition() override;
    void onRemovedFromStage() override;

private:
    std::int32_t ticketReward() const;

    TournamentShare& share_;
    bool ticketsReported_ = false;
    std::shared_ptr<ui::controls::GpuButton> shareButton_;
    std::shared_ptr<platform::gpu::Image> mascot_;
    std::vector<platform::tween::Handle> inTweens_;
};

}  // namespace screens::shop::tournament
