// The result of a lost tournament: the loser's cup block, and play again,
// which starts a tournament of the same size behind the tournament cooldown.
#pragma once

#include "screens/shop/tournament/TournamentResultPanel.h"

namespace screens::shop::tournament {

class TournamentLosePanel : public TournamentResultPanel {
public:
    TournamentLosePanel(TournamentShare& social, frame::core::utils::RandomSource& random,
                        int numPlayers);
    std::string_view className() const override { return "TournamentLosePanel"; }

protected:
    bool won() const override { return false; }
    std::shared_ptr<platform::gpu::Image> createMascot(const std::string& art,
                                                       platform::gpu::Point position) override;
    std::shared_ptr<ui::controls::GpuButton> createBtn(const std::string& key) override;
};

}  // namespace screens::shop::tournament
