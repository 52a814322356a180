// The popup of every result panel: the two players' cards, the reward rows
// (experience, coins, tickets) on their plate, the tournament block, mascots
// and the row of buttons. It scales itself to the stage on every redraw.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/gpu/Image.h"
#include "platform/gpu/Point.h"
#include "screens/shop/results/ResultAvatar.h"
#include "screens/shop/results/TournamentBlock.h"
#include "ui/popup/GpuPopupView.h"

namespace screens::shop::results {

// One reward row: "xp", "coins" or "tickets", and its value shown unchanged.
struct RewardRow {
    std::string key;
    std::variant<std::int64_t, std::string> value;
    std::string text() const;
};
using RewardSlots = std::array<std::optional<RewardRow>, 3>;

class GpuResultPopupView : public ui::popup::GpuPopupView {
public:
    static constexpr float ROW_STEP = 50;

    explicit GpuResultPopupView(std::string assetName);

    platform::gpu::Container* avaBlock() const { return avaBlock_.get(); }
    platform::gpu::Container* rewardsBlock() const { return rewardsBlock_.get(); }
    TournamentBlock* tournamentBlock() const { return tournamentBlock_.get(); }
    const std::vector<std::shared_ptr<ResultAvatar>>& cards() const { return cards_; }

    void redraw();
    platform::gpu::Container& addRewardsBlock(const RewardSlots& rewards,
                                              platform::gpu::Point position, int spacing = 150);
    TournamentBlock& addTournamentBlock(const ResultUser& user, int entrants);
    platform::gpu::Container& addAvatarsBlock(const std::vector<ResultUser>& users);
    std::shared_ptr<platform::gpu::Image> addMascot(const std::string& art,
                                                    platform::gpu::Point position,
                                                    platform::gpu::Container& parent,
                                                    float scaleX = 1, float scaleY = 1);
    void destroy(bool flag = false) override;

private:
    std::shared_ptr<platform::gpu::Container> avaBlock_;
    std::shared_ptr<platform::gpu::Container> rewardsBlock_;
    std::shared_ptr<TournamentBlock> tournamentBlock_;
    std::vector<std::shared_ptr<ResultAvatar>> cards_;
};

}  // namespace screens::shop::results
