/*
 * Builds a board row once from the user's data and places its parts in a separate step.
 * drawScreen() creates the parts and ends with layout(), which setSize() runs again for a new
 * size, so positions are set in layout() alone. The static helpers turn a user into the shown
 * name, value and avatar record, and the winner card uses them too. The medal, the social marks
 * and the frame exist on some rows only, so layout() checks for them before use.
 */
#include "screens/shop/boards/UserItem.h"

#include <cmath>

#include "screens/shop/boards/BoardArt.h"
#include "screens/shop/boards/BoardRanking.h"
#include "ui/gpu/FontAssets.h"

namespace screens::shop::boards {

using platform::gpu::HAlign;
using ui::gpu::FontAssets;

namespace {
constexpr float AVATAR_SIDE = 80;
constexpr float RANK_WIDTH = 70;
}  // namespace

UserItem::UserItem(frame::vos::UserPtr user, int rank, std::string metric, int medal,
                   bool showFrame, bool isPlayer, float width, float height, bool social)
    : user_(std::move(user)),
      rank_(rank),
      metric_(std::move(metric)),
      medal_(medal),
      showFrame_(showFrame),
      isPlayer_(isPlayer),
      width_(width),
      height_(height),
      social_(social) {}

// Without a "_" find() gives npos and substr() returns the whole name; "anna_k" gives "anna".
std::string UserItem::shownName(const std::string& username) {
    return username.substr(0, username.find('_'));
}

std::string UserItem::shownValue(double value) {
    if (!std::isfinite(value)) {
        return "0";
    }
    // Rounding comes before the sign test, so -0.4 becomes -0, which is not below 0, and shows as
    // "0" without a minus.
    const double up = std::ceil(value);
    const bool negative = up < 0;
    std::string digits = std::to_string(static_cast<long long>(std::fabs(up)));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is still to come: 1234.2 rounds up to
        // 1235, and at i = 1 three digits remain, giving "1,235". The test on i keeps 123456 from
        // starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return negative ? "-" + grouped : grouped;
}

ui::controls::AvatarUser UserItem::avatarUserOf(const frame::vos::UserVO& user) {
    ui::controls::AvatarUser avatarUser;
    avatarUser.userId = user.userId.get();
    avatarUser.username = user.username.get();
    avatarUser.photo = user.photo.get();
    if (avatarUser.photo.empty()) {
        avatarUser.photo = ui::controls::PhotoLoad::ANONYMOUS;
    }
    avatarUser.flag = user.flag();
    return avatarUser;
}

void UserItem::drawScreen() {
    setName("UserItem");
    backgroundArt_ = isPlayer_ ? "LbItemBlue" : "LbItemDef";
    background_ = BoardArt::nineSlice(backgroundArt_, width_, height_ + 5, 10);
    addChild(background_);

    rankText_ = FontAssets::createTextField(RANK_WIDTH, height_, 34, 0x1F3A5F);
    rankText_->setText(std::to_string(rank_));
    addChild(rankText_);

    avatar_ = std::make_shared<ui::controls::GpuAvatarGame>(
        avatarUserOf(*user_), 0, static_cast<int>(AVATAR_SIDE), static_cast<int>(AVATAR_SIDE),
        ui::controls::GpuAvatarGame::LB_VIEW, true, false);
    avatar_->init();
    avatar_->setTouchable(false);
    addChild(avatar_);

    name_ = FontAssets::createTextField(100, height_ / 2, 30, 0x102030, {}, HAlign::Left);
    name_->setText(shownName(user_->username.get()));
    addChild(name_);
    value_ = FontAssets::createTextField(100, height_ / 2, 28, 0x2A6FC0, {}, HAlign::Left);
    value_->setText(shownValue(BoardRanking::valueOf(*user_, metric_)));
    addChild(value_);

    // medal_ is also the frame index of the art, so only 0 to 2 make an image; the winner card's
    // -1, or any other value, leaves medalImage_ null.
    if (medal_ >= 0 && medal_ <= 2) {
        medalImage_ = platform::gpu::Image::create(
            BoardArt::frame("LeaderboardMedals", static_cast<std::size_t>(medal_)));
        medalImage_->setTouchable(false);
        addChild(medalImage_);
    }
    if (social_) {
        // The player's own row counts as online whatever the user record says; another user with
        // isFBFriend set gets frame 1 even when isOnline is set.
        const bool online = isPlayer_ || (user_->isOnline.get() && !user_->isFBFriend.get());
        onlineFrame_ = online ? 0 : 1;
        online_ = platform::gpu::Image::create(
            BoardArt::frame("FbOnline", static_cast<std::size_t>(onlineFrame_)));
        online_->setTouchable(false);
        addChild(online_);
        metricIconFrame_ = metric_ == "coins" ? 0 : 1;
        metricIcon_ = platform::gpu::Image::create(
            BoardArt::frame("FrBoardSortType", static_cast<std::size_t>(metricIconFrame_)));
        metricIcon_->setTouchable(false);
        addChild(metricIcon_);
    }
    // Added after all the other parts so that the border lies over them.
    if (isPlayer_ && showFrame_) {
        frame_ = BoardArt::nineSlice("LbItemFrame", width_, height_ + 5, 20);
        addChild(frame_);
    }
    setTouchable(false);
    layout();
}

// Needs drawScreen() to have made the background, rank, avatar and both texts, which it uses
// without a check.
void UserItem::layout() {
    background_->setSize(width_, height_ + 5);
    if (frame_) {
        frame_->setSize(width_, height_ + 5);
    }
    rankText_->setPosition(0, 0);
    avatar_->setPosition(RANK_WIDTH, (height_ - AVATAR_SIDE) / 2);
    const float shift = social_ ? 25 : 0;
    // Example at width 600: a plain row has its texts at 70 + 80 + 15 = 165, and they are 600 -
    // 165 - 80 = 355 wide; a social row starts them at 190 and takes off 40 more, leaving 290. At
    // the default width of 100 the result is negative and the floor of 40 applies.
    const float textLeft = RANK_WIDTH + AVATAR_SIDE + 15 + shift;
    const float textWidth = std::max(40.0f, width_ - textLeft - 80 - (social_ ? 40 : 0));
    name_->setWidth(textWidth);
    name_->setPosition(textLeft, 4);
    value_->setWidth(textWidth);
    value_->setPosition(textLeft, height_ / 2);
    // On social rows the medal stands 30 further left, away from the online marker at the right
    // edge.
    if (medalImage_) {
        medalImage_->setPosition(width_ - medalImage_->width() - 12 - (social_ ? 30 : 0),
                                 (height_ - medalImage_->height()) / 2);
    }
    if (online_) {
        online_->setPosition(width_ - online_->width() - 8, 8);
    }
    // textLeft - shift is 165, so the icon stands at 160, at the start of the gap that the shift
    // of 25 opens before the texts.
    if (metricIcon_) {
        metricIcon_->setPosition(textLeft - shift - 5, height_ / 2 + 8);
    }
}

void UserItem::setSize(float width, float height) {
    width_ = width;
    height_ = height;
    layout();
}

void UserItem::destroy(bool flag) {
    // The avatar is null before drawScreen() has run and after a first destroy(), so a repeated
    // call skips it.
    if (avatar_) {
        avatar_->destroy();
        avatar_.reset();
    }
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::shop::boards
