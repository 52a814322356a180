/*
 * Draws one selectable friend cell and holds its selected state. The state in isSelect_ is
 * separate from the check mark, so it can be set before the cell is staged; onStage builds the
 * avatar and name and then draws the mark for whatever was set.
 */
#include "screens/lobby/invite/InviteListItem.h"

#include <algorithm>

#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::invite {

// "anna_smith" gives "anna", a name without "_" stays whole, and one that begins with "_" gives an
// empty text.
std::string shownName(const std::string& username, std::size_t maxBytes) {
    std::string name = username.substr(0, username.find('_'));
    if (name.size() > maxBytes) {
        // name[cut] is a valid index because the name is longer than maxBytes. With a bound of 40
        // and a two-byte character at bytes 39 and 40, byte 40 is a continuation byte, so cut
        // drops to 39 and the whole character goes.
        std::size_t cut = maxBytes;
        // Never split a UTF-8 sequence: back up to the start of a character.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        name.resize(cut);
    }
    return name;
}

InviteListItem::InviteListItem(frame::vos::UserPtr user, ui::controls::KeyCallback onClick)
    : GpuButton("inviteItem", std::string("InviteItemBg"), std::move(onClick)),
      user_(std::move(user)) {}

void InviteListItem::onStage() {
    setScale(1.15F);
    button().setScaleWhenDown(1);
    ui::controls::AvatarUser record;
    record.uid = user_->userId.get();
    record.userId = user_->userId.get();
    record.username = user_->username.get();
    record.photo = user_->photo.get();
    avatar_ = std::make_shared<ui::controls::GpuAvatarGame>(
        record, 0xFFFFF2B0, 50, 50, ui::controls::GpuAvatarGame::TABLE_VIEW, false, false);
    avatar_->init();
    avatar_->setPosition(8, 8);
    avatar_->setTouchable(false);
    addChild(avatar_);
    name_ =
        ui::gpu::FontAssets::createTextField(90, 24, 18, 0x333333, {}, platform::gpu::HAlign::Left);
    name_->setVAlign(platform::gpu::VAlign::Top);
    name_->setAutoScale(false);
    // Plain text: the name is shown as it is, never read as markup.
    name_->setText(shownName(user_->username.get(), MAX_NAME_BYTES));
    // The name starts right of the avatar's frame, which is wider than its photo.
    name_->setPosition(std::max(64.0F, avatar_->x() + avatar_->width() + 4), 10);
    addChild(name_);
    setSelect(isSelect_);
}

void InviteListItem::setSelect(bool select) {
    // Stored before the early return below, so a call made too early for drawing is not lost. The
    // old mark is removed first, so repeated calls never stack two.
    isSelect_ = select;
    if (check_) {
        check_->removeFromParent();
        check_.reset();
    }
    if (!select || !hasStaged() || isDestroyed()) {
        return;
    }
    if (auto texture = ui::gpu::UiContext::texture("InviteItemCheckmark0000")) {
        check_ = platform::gpu::Image::create(*texture);
        check_->setTouchable(false);
        check_->setPosition(button().width() - check_->width() - 6, 6);
        addChild(check_);
    }
}

void InviteListItem::triggeredHandler() {
    // Toggled before the base handler, so that the click callback already reads the new selection.
    setSelect(!isSelect_);
    GpuButton::triggeredHandler();
}

void InviteListItem::destroy(bool flag) {
    if (isDestroyed()) {
        return;
    }
    if (avatar_) {
        avatar_->destroy();
        avatar_.reset();
    }
    GpuButton::destroy(flag);
}

}  // namespace screens::lobby::invite
