/*
 * Adapts the shared head-to-head panel to the losing side by overriding its creation hooks, while
 * the base class keeps running the rematch window, its requests and the statistics.
 */
#include "screens/shop/results/PvPLosePanel.h"

namespace screens::shop::results {

PvPLosePanel::PvPLosePanel(ResultShare& share, frame::models::GameModel* model)
    : PvPResultPanel(share, false, model, "pvpLost", false) {}

std::shared_ptr<platform::gpu::Image> PvPLosePanel::createMascot(platform::gpu::Container& parent) {
    return view().addMascot("MascotH40000", {-120, 70}, parent, 0.8f, 0.8f);
}

std::shared_ptr<ui::controls::GpuButton> PvPLosePanel::createBtn(const std::string& key) {
    return view().initButtons({ui::popup::ButtonItem(key, "1")}, handler());
}

void PvPLosePanel::showRewards(const RewardSlots& rewards, platform::gpu::Point position,
                               int spacing) {
    PvPResultPanel::showRewards(rewards, position, spacing);
    // The base call can leave the view without a block, so the 7-unit shift is applied to an
    // existing one.
    if (auto* block = view().rewardsBlock()) {
        block->setY(block->y() + 7);
    }
}

}  // namespace screens::shop::results
