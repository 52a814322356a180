/*
 * Draws the winner card by taking the data and formatting of the row class while replacing its
 * drawing. The constructor hands the user and metric to the base; drawScreen() then builds the
 * card's own parts and formats the texts through shownName() and shownValue(), as rows do. The
 * avatar goes into the inherited avatar_, so the base's destroy() takes it down.
 */
#include "screens/shop/boards/TopUserItem.h"

#include "screens/shop/boards/BoardArt.h"
#include "screens/shop/boards/BoardRanking.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::boards {

using platform::gpu::HAlign;
using ui::gpu::FontAssets;

// Rank 0 and medal -1 only fill the base's fields: the drawing below reads neither.
TopUserItem::TopUserItem(frame::vos::UserPtr user, std::string metric, int slot)
    : UserItem(std::move(user), 0, std::move(metric), -1, false, false), slot_(slot) {}

// The base version is not called, so nameText(), valueText() and rankText() stay null here; the
// card's own accessors give its texts.
void TopUserItem::drawScreen() {
    setName("TopUserItem");
    auto card = BoardArt::image("LeaderboardTopBg");
    addChild(card);
    auto icon = platform::gpu::Image::create(
        BoardArt::frame("LeaderboardTopIcon", static_cast<std::size_t>(slot_)));
    icon->setTouchable(false);
    icon->setPosition(14, 14);
    addChild(icon);
    const float width = card->width();
    title_ = FontAssets::createTextField(width - 150, 36, 26, 0xFFD21E,
                                         FontAssets::simpleLabelFilters(), HAlign::Left);
    title_->setText(ui::gpu::UiContext::translate("lbd_hallOfFame_yesterdaysWinner"));
    title_->setKey("lbd_hallOfFame_yesterdaysWinner");
    title_->setPosition(74, 14);
    addChild(title_);
    avatar_ = std::make_shared<ui::controls::GpuAvatarGame>(avatarUserOf(*user_), 0, 50, 50);
    avatar_->init();
    avatar_->setShowMedal(false);
    avatar_->setTouchable(false);
    avatar_->setPosition(18, 66);
    addChild(avatar_);
    // Starting at 80 with a width of width - 100, the name and the value end 20 units before the
    // card's right edge.
    winnerName_ = FontAssets::createTextField(width - 100, 30, 26, 0xFFFFFF, {}, HAlign::Left);
    winnerName_->setText(shownName(user_->username.get()));
    winnerName_->setPosition(80, 62);
    addChild(winnerName_);
    winnerValue_ = FontAssets::createTextField(width - 100, 28, 24, 0xFFD21E, {}, HAlign::Left);
    winnerValue_->setText(shownValue(BoardRanking::valueOf(*user_, metric_)));
    winnerValue_->setPosition(80, 92);
    addChild(winnerValue_);
    // The card never changes once made.
    setTouchable(false);
}

}  // namespace screens::shop::boards
