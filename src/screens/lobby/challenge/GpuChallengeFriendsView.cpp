/*
 * Fills the popup with a 620 by 490 area: a stretched background and, at the same spot, a scroll
 * container that holds the rows. initList builds the rows and keeps them in rows_, which serves
 * both to place the next row and to destroy them all later. The rows share one callback.
 */
#include "screens/lobby/challenge/GpuChallengeFriendsView.h"

#include "platform/gpu/NineSliceImage.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::challenge {

using ui::gpu::UiContext;

GpuChallengeFriendsView::GpuChallengeFriendsView()
    : GpuAlertView("challengeFriendsList", ui::gpu::TextContent::ofKey("challenge_panel_title")) {}

void GpuChallengeFriendsView::initList(const std::vector<frame::vos::UserPtr>& friends,
                                       ChallengeListItem::RowCallback callback) {
    const platform::gpu::Rectangle body = size();
    const platform::gpu::Point origin{body.x + 30, body.y + 150};
    if (auto art = UiContext::texture("BgTransparent0000")) {
        // The grid leaves a 20-unit border on each side, so the corners keep their size when
        // stretched: art of 100 by 80 has a 60 by 40 centre.
        auto background = platform::gpu::NineSliceImage::create(
            *art, {20, 20, art->width() - 40, art->height() - 40});
        background->setWidth(620);
        background->setHeight(490);
        background->setPosition(origin.x, origin.y);
        addChild(background);
    }
    scroll_ = platform::controls::ScrollContainer::create(620, 490);
    scroll_->setHorizontalScrolling(false);
    scroll_->setPosition(origin.x, origin.y);
    addChild(scroll_);
    for (std::size_t i = 0; i < friends.size(); ++i) {
        if (!friends[i]) {
            continue;
        }
        auto row = GpuAbstractView::make<ChallengeListItem>(friends[i], callback);
        // Counts the rows made so far, not i, so a null friend leaves no gap: for A, null, B the
        // rows stand at 10 and 105.
        row->setPosition(10, 10 + ROW_PITCH * static_cast<float>(rows_.size()));
        scroll_->content().addChild(row);
        rows_.push_back(row);
    }
}

void GpuChallengeFriendsView::destroy(bool flag) {
    if (isDestroyed()) {
        return;
    }
    for (auto& row : rows_) {
        row->destroy();
    }
    rows_.clear();
    GpuAlertView::destroy(flag);
}

}  // namespace screens::lobby::challenge
