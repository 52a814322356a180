/*
 * Lays out a tournament's outcome in onStage, where the design string alone decides between the
 * winning and losing card, cup, title colours and text. Cup and badge are left out when their
 * textures are absent, so their getters can return null.
 */
#include "screens/shop/results/TournamentBlock.h"

#include "platform/assets/AssetManager.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::results {

using ui::gpu::FontAssets;
using ui::gpu::UiContext;

TournamentBlock::TournamentBlock(std::string design, ResultUser user, int entrants)
    : design_(std::move(design)), user_(std::move(user)), entrants_(entrants) {}

void TournamentBlock::onStage() {
    const bool winner = isWinner();
    // 2 asks for the gold card with its medal on the right edge, 0 for the silver card without
    // one.
    avaClip_ = GpuAbstractView::make<ResultAvatar>(winner ? 2 : 0, user_);
    avaClip_->setPosition(-250, 90);
    addChild(avaClip_);

    if (auto cup = UiContext::texture(winner ? "CupWin0000" : "CupLose0000")) {
        cupImg_ = platform::gpu::Image::create(*cup);
        cupImg_->setPosition(10, 80);
        addChild(cupImg_);
    }

    titleTxt_ = FontAssets::createTextField(
        480, 70, 50, winner ? 0xFDEE31 : 0xFFFFFF,
        winner ? FontAssets::rewardFilters() : FontAssets::simpleLabelFilters());
    const char* key = winner ? "you_win" : "you_lose";
    titleTxt_->setKey(key);
    titleTxt_->setText(UiContext::translate(key));
    titleTxt_->setPosition(-240, 0);
    addChild(titleTxt_);

    std::vector<platform::gpu::Texture> badges;
    if (auto* assets = UiContext::services().assets) {
        badges = assets->getTextures("TourVSCount");
    }
    if (!badges.empty()) {
        // 8 entrants take the first badge and other sizes, such as 16, the second. With a single
        // texture loaded, index 0 serves every size.
        countImg_ =
            platform::gpu::Image::create(badges[entrants_ == 8 || badges.size() < 2 ? 0 : 1]);
        countImg_->setPosition(130, 230);
        addChild(countImg_);
    }
}

void TournamentBlock::destroy(bool flag) {
    if (avaClip_) {
        // Destroying the card explicitly also cancels its photo load.
        avaClip_->destroy();
        avaClip_.reset();
    }
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::shop::results
