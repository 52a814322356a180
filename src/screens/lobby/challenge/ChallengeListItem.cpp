/*
 * Draws one friend as a list row and reports a tap on it. The constructor decides from the user
 * record whether the row invites or challenges; onStage picks the icon by that choice, and
 * triggeredHandler passes it with the user to the callback. destroy drops the callback, so a
 * destroyed row reports nothing.
 */
#include "screens/lobby/challenge/ChallengeListItem.h"

#include "platform/gpu/NineSliceImage.h"
#include "screens/lobby/invite/InviteListItem.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/TextContent.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::challenge {

using ui::gpu::UiContext;

// Only a Facebook friend who is not yet a player gets an invitation. kind_ reads the member user_,
// as the parameter has been moved from by then, so user_ must stay declared before kind_. onStage
// needs a user that is not null.
ChallengeListItem::ChallengeListItem(frame::vos::UserPtr user, RowCallback callback)
    : GpuButton(
          "challengeItem", std::monostate{}, [](const std::string&) {}, 600, 87),
      user_(std::move(user)),
      kind_(user_ && user_->isFBFriend.get() && !user_->isPlayer.get() ? CLICK_INVITE
                                                                       : CLICK_CHALLENGE),
      callback_(std::move(callback)) {}

void ChallengeListItem::onStage() {
    button().setScaleWhenDown(0.999F);
    if (auto art = UiContext::texture("LbItemDef0000")) {
        // Keeps a border of 20 unstretched on each side; a 100 x 60 texture leaves a stretchable
        // middle of 60 x 20.
        auto background = platform::gpu::NineSliceImage::create(
            *art, {20, 20, art->width() - 40, art->height() - 40});
        background->setWidth(605);
        background->setHeight(92);
        background->setTouchable(false);
        addChildAt(background, 0);
    }
    ui::controls::AvatarUser record;
    record.uid = user_->userId.get();
    record.userId = user_->userId.get();
    record.username = user_->username.get();
    record.photo = user_->photo.get();
    record.flag = user_->flag();
    avatar_ = std::make_shared<ui::controls::GpuAvatarGame>(record, 0, 80, 80,
                                                            ui::controls::GpuAvatarGame::LB_VIEW);
    avatar_->init();
    avatar_->setPosition(4, 4);
    avatar_->setTouchable(false);
    addChild(avatar_);
    name_ = ui::gpu::FontAssets::createTextField(400, 38, 30, 0x333333, {},
                                                 platform::gpu::HAlign::Left);
    name_->setAutoScale(false);
    name_->setText(screens::lobby::invite::shownName(
        user_->username.get(), screens::lobby::invite::InviteListItem::MAX_NAME_BYTES));
    name_->setPosition(100, 6);
    addChild(name_);
    auto line = ui::gpu::FontAssets::createTextField(420, 38, 30, 0x2A6FC0, {},
                                                     platform::gpu::HAlign::Left);
    ui::gpu::TextContent::ofKey("more_friends").applyTo(*line);
    line->setPosition(100, 44);
    addChild(line);
    const char* icon = kind_ == CLICK_INVITE ? "ChallengeItemInvite0000" : "ChallengeItemStart0000";
    if (auto art = UiContext::texture(icon)) {
        auto image = platform::gpu::Image::create(*art);
        image->setScale(1.4F);
        image->setTouchable(false);
        // With width() 50 and height() 45 the icon goes to x = 600 - 70 - 10 = 520 and y = (87 -
        // 63) / 2 = 12.
        image->setPosition(600 - image->width() * 1.4F - 10, (87 - image->height() * 1.4F) / 2);
        addChild(image);
    }
}

void ChallengeListItem::triggeredHandler() {
    if (callback_) {
        // Works on copies because the callback may destroy this row, and destroy clears callback_
        // while the function would still be running.
        RowCallback callback = callback_;
        frame::vos::UserPtr user = user_;
        callback(kind_, user);
    }
}

void ChallengeListItem::destroy(bool flag) {
    if (isDestroyed()) {
        return;
    }
    callback_ = nullptr;
    if (avatar_) {
        avatar_->destroy();
        avatar_.reset();
    }
    GpuButton::destroy(flag);
}

}  // namespace screens::lobby::challenge
