/*
 * Turns one chat message into a bubble. The constructor settles the text once; drawScreen then
 * chooses colour, width and offset by type and reads the avatar's data from the game model. The
 * model is held by reference and has to outlive the bubble.
 */
#include "screens/game/chat/ChatMsg.h"

#include <utility>

#include "frame/models/GameModel.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "ui/controls/GpuAvatarSimple.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::chat {

using ui::gpu::UiContext;

// The test reads type_ because the parameter has been moved from by then. This relies on type_
// being declared before line_ in the class.
ChatMsg::ChatMsg(std::string type, std::string text, const frame::models::GameModel& gameModel)
    // Only the opponent's lines come from outside; the system's notices and
    // the player's own lines are this program's texts and are shown whole.
    : type_(std::move(type)),
      line_(type_ == OPPONENT ? cut(text) : std::move(text)),
      gameModel_(gameModel) {}

ChatMsg::~ChatMsg() = default;

// Counts only bytes that start a character, since UTF-8 continuation bytes have the bit form
// 10xxxxxx. With maxChars 2, the bytes 61 C3 A9 62 stop at index 3 and the first three bytes, two
// characters, are returned.
std::string ChatMsg::cut(const std::string& text, std::size_t maxChars) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) {
            // The check comes before the count, so a text of exactly maxChars characters is
            // returned whole.
            if (count == maxChars) {
                return text.substr(0, i);
            }
            ++count;
        }
    }
    return text;
}

void ChatMsg::drawScreen() {
    if (auto texture = UiContext::texture("GameChatMessageBg0000")) {
        background_ = platform::gpu::Image::create(*texture);
        addChild(background_);
    }
    const bool system = type_ == SYSTEM;
    // A type that is neither system nor player falls through to the opponent's colour, and below
    // to the opponent's avatar.
    const std::uint32_t color = system ? 0xFFFF00 : type_ == PLAYER ? 0xFFFFFF : 0xFFFF99;
    text_ = ui::gpu::FontAssets::createTextField(system ? 240 : 195, 38, 18, color,
                                                 ui::gpu::FontAssets::dsBlackFilters(),
                                                 platform::gpu::HAlign::Left);
    text_->setVAlign(platform::gpu::VAlign::Top);
    // The avatar covers x 7 to 43, so the text starts at 48; a system line has no avatar and uses
    // that space.
    text_->setPosition(system ? 5 : 48, 4);
    text_->setText(line_);
    addChild(text_);
    if (!system) {
        ui::controls::AvatarUser user;
        if (type_ == PLAYER) {
            // Without a player in the model the avatar is still made, from an empty user.
            if (const auto& player = gameModel_.player.get()) {
                user.photo = player->photo.get();
                user.userId = player->userId.get();
            }
        } else {
            user.photo = gameModel_.opponentPhoto.get();
            user.uid = std::to_string(gameModel_.opponentId.get());
        }
        ava_ = std::make_shared<ui::controls::GpuAvatarSimple>(user, 0x15FFFF00, 36, 36);
        ava_->setPosition(7, 7);
        addChild(ava_);
    }
}

void ChatMsg::destroy(bool flag) {
    if (ava_) {
        ava_->destroy();
        ava_.reset();
    }
    background_.reset();
    text_.reset();
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::game::chat
