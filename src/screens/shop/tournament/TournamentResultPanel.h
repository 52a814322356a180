// The result of a won tournament, and the base of the lost one: the cup block
// with the player's card and the size badge, experience and coins under it,
// the mascot on the block and the panel's one button.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/utils/RandomSource.h"
#include "platform/tween/Handle.h"
#include "screens/shop/results/AbstractResultPanel.h"
#include "screens/shop/tournament/TournamentShare.h"

namespace screens::shop::tournament {

class TournamentResultPanel : public results::AbstractResultPanel {
public:
    static constexpr double STATS_DELAY = 0.5;
    // Set once the invitation chance has been rolled in this run.
    static bool isInvitePanelShows;

    // social posts the win and tells whether the player is signed in; random
    // rolls the invitation chance.
    TournamentResultPanel(TournamentShare& social, frame::core::utils::RandomSource& random,
                          int numPlayers, const std::string& assetName = "");
    std::string_view className() const override { return "TournamentResultPanel"; }

    int numPlayers() const { return _numPlayers; }
    bool replayed() const { return _replay; }
    results::TournamentBlock* block() const { return block_; }
    platform::gpu::Image* mascot() const { return mascot_.get(); }
    ui::controls::GpuButton* button() const { return btn_.get(); }

    void setPanel() override;
    void showRewards(const results::RewardSlots& rewards, platform::gpu::Point position,
                     int spacing = 150) override;
    bool replayEnabled() override;
    std::int64_t timeToGo() override;
    std::int64_t totalTime() override;
    void replay() override;
    void share() override;
    void onRemovedFromStage() override;
    void playCustomInTransition() override;

protected:
    virtual bool won() const { return true; }
    virtual std::shared_ptr<platform::gpu::Image> createMascot(const std::string& art,
                                                               platform::gpu::Point position);
    virtual std::shared_ptr<ui::controls::GpuButton> createBtn(const std::string& key);

    int _numPlayers;
    bool _replay = false;

private:
    void scheduleStatistics();
    void rollInvitation();

    TournamentShare& social_;
    frame::core::utils::RandomSource& random_;
    results::TournamentBlock* block_ = nullptr;
    std::shared_ptr<platform::gpu::Image> mascot_;
    std::shared_ptr<ui::controls::GpuButton> btn_;
    std::vector<platform::tween::Handle> inTweens_;
};

}  // namespace screens::shop::tournament
