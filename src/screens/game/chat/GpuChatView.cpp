/*
 * Runs the chat bar in one of two modes fixed at construction. In free text mode the player types
 * into an input whose prompt is the plus button's label; in predefined mode the same button opens
 * a DropBox. Both ways of sending meet in send, which shows the bubble, calls the owner back and
 * starts a short lock. Incoming lines enter through setChatMessage and share the same bubble
 * stack. Handlers given to children and to the root hold the view weakly, and destroy detaches
 * them.
 */
#include "screens/game/chat/GpuChatView.h"

#include <utility>

#include "frame/models/GameModel.h"
#include "platform/controls/TextInput.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/gpu/TouchPhase.h"
#include "platform/tween/TweenEngine.h"
#include "screens/game/chat/DropBox.h"
#include "screens/game/chat/ShowMessages.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::chat {

using platform::gpu::TextFilter;
using ui::gpu::UiContext;

namespace {

// The text "  hi " gives first 2 and last 3, hence substr(2, 2), "hi". Blank text has to return
// early, because substr would throw for a start of npos.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

GpuChatView::GpuChatView(bool predefinedMessage, ClickCallback clickCallBack,
                         const frame::models::GameModel& gameModel)
    : predefinedMessage_(predefinedMessage),
      clickCallBack_(std::move(clickCallBack)),
      gameModel_(gameModel) {}

GpuChatView::~GpuChatView() = default;

// The handlers need weak_from_this, which is still empty inside a constructor, so the children are
// made here. The order of adding them is the drawing order: bubbles and list come before the
// background, and so slide out from behind the bar.
void GpuChatView::drawScreen() {
    devMsg_ = UiContext::translate("default_chat_message");
    std::weak_ptr<platform::gpu::Node> weak = weak_from_this();
    auto press = [weak](const std::string& key) {
        auto self = std::static_pointer_cast<GpuChatView>(weak.lock());
        if (self && !self->isDestroyed()) {
            self->onClick(key);
        }
    };
    showMsg_ = ui::gpu::GpuAbstractView::make<ShowMessages>(gameModel_);
    addChild(showMsg_);
    if (predefinedMessage_) {
        // The list hands back a localisation key, not the visible text; pick does the translation.
        dropBox_ = ui::gpu::GpuAbstractView::make<DropBox>(
            gameModel_.chatMessages.get(), [weak](const std::string& key) {
                if (auto self = std::static_pointer_cast<GpuChatView>(weak.lock())) {
                    self->pick(key);
                }
            });
        addChild(dropBox_);
    }
    if (auto texture = UiContext::texture("GameChatBg0000")) {
        background_ = platform::gpu::Image::create(*texture);
        addChild(background_);
    }
    if (!predefinedMessage_) {
        msgTxt_ =
            platform::controls::TextInput::create(233, 22, {ui::gpu::FontAssets::CPB, 21, true});
        msgTxt_->setMaxChars(MAX_CHARS);
        msgTxt_->setPosition(12, 6);
        // The focus comes and goes by the bar, by a touch elsewhere and by
        // the screen's placement: the prompt follows the input's own notices.
        auto chat = [weak] {
            auto self = std::static_pointer_cast<GpuChatView>(weak.lock());
            return self && !self->isDestroyed() ? self : nullptr;
        };
        msgTxt_->onFocusIn([chat] {
            if (auto self = chat()) {
                self->onFocusIn();
            }
        });
        msgTxt_->onFocusOut([chat] {
            if (auto self = chat()) {
                self->onFocusOut();
            }
        });
        // Enter sends and keeps the focus, so the next line can be typed.
        msgTxt_->onEnter([chat] {
            if (auto self = chat()) {
                self->sendFreeText();
                // Sending brings the prompt back although the input never lost focus, so no focus
                // notice will hide it; onFocusIn is called by hand. The input is checked again
                // because the owner's callback runs during the send and may have destroyed the
                // view.
                if (self->msgTxt_ && self->msgTxt_->hasFocus()) {
                    self->onFocusIn();
                }
            }
        });
        addChild(msgTxt_);
    }
    // This button lies over the input in free text mode and takes the press there; onClick passes
    // it on as focus. Its label serves as the prompt in that mode and as the list's caption in the
    // other.
    plusBtn_ = ui::gpu::GpuAbstractView::make<ui::controls::GpuButton>(
        CLICK_PLUS, ui::controls::ButtonArt{}, press, 248, 32);
    plusBtn_->setPosition(3, 0);
    plusBtn_->setLabel(devMsg_, 18, 0xFFFFFF, {TextFilter::glow(0x000000, 1, 2, 2)},
                       platform::gpu::HAlign::Left);
    if (auto* label = plusBtn_->label()) {
        label->setKey("default_chat_message");
    }
    if (auto icon = UiContext::texture("GameChatPlusButton0000")) {
        plusIcon_ = platform::gpu::Image::create(*icon);
        plusIcon_->setScale(0.7f);
        // The position uses the size after scaling, so setScale has to come first. An icon then 28
        // by 28 lands at x 216, y 2.
        plusIcon_->setPosition(248 - plusIcon_->width() - 4, (32 - plusIcon_->height()) / 2);
        plusIcon_->setAlpha(predefinedMessage_ ? 1 : 0);
        // The icon must not catch the press intended for the button around it.
        plusIcon_->setTouchable(false);
        plusBtn_->addChildAt(plusIcon_, 0);
    }
    addChild(plusBtn_);
    sendBtn_ = ui::gpu::GpuAbstractView::make<ui::controls::GpuButton>(
        CLICK_SEND, std::string("GameChatSend"), press);
    sendBtn_->setPosition(257, 3);
    sendBtn_->setLabel(
        UiContext::translate("send"), 18, 0xFFFFFF,
        {TextFilter::dropShadow(1, 90, 0x000000, 1), TextFilter::glow(0x000000, 1, 2, 2)});
    if (auto* label = sendBtn_->label()) {
        label->setKey("send");
    }
    // Picking a line sends it at once, so the send button has nothing to do in this mode.
    if (predefinedMessage_) {
        sendBtn_->setEnable(false);
        sendBtn_->setTouchable(false);
    }
    addChild(sendBtn_);
}

// Only the drop-down needs to hear touches elsewhere on the screen. The listener sits on the root,
// outside this view's own tree, so its id is kept for destroy to remove it.
void GpuChatView::onStage() {
    if (!predefinedMessage_) {
        return;
    }
    auto* root = UiContext::services().root;
    if (root == nullptr) {
        return;
    }
    std::weak_ptr<platform::gpu::Node> weak = weak_from_this();
    rootTouch_ = root->addTouchListener([weak, root](platform::gpu::TouchEvent& event) {
        auto self = std::static_pointer_cast<GpuChatView>(weak.lock());
        if (!self || self->isDestroyed() || !self->dropBox_) {
            return;
        }
        // The list closes only for a touch that begins somewhere on the root but not on this view;
        // otherwise a press on the bar or on a row would count as a touch outside.
        if (event.getTouch(*root, platform::gpu::TouchPhase::Began) != nullptr &&
            event.getTouch(*self, platform::gpu::TouchPhase::Began) == nullptr) {
            self->dropBox_->setShow(false);
        }
    });
}

bool GpuChatView::promptShown() const {
    auto* label = plusBtn_ ? plusBtn_->label() : nullptr;
    return label != nullptr && label->visible();
}

void GpuChatView::onClick(const std::string& key) {
    if (key == CLICK_PLUS) {
        if (predefinedMessage_) {
            if (dropBox_) {
                dropBox_->setShow(true);
            }
        } else if (msgTxt_) {
            msgTxt_->setFocus(true);
        }
    } else if (key == CLICK_SEND && !predefinedMessage_) {
        sendFreeText();
    }
}

// The field is cleared only while the prompt shows. Once the player has typed something the prompt
// is hidden, and coming back to the input keeps the unfinished line.
void GpuChatView::onFocusIn() {
    if (msgTxt_ && promptShown()) {
        msgTxt_->setText("");
        plusBtn_->label()->setVisible(false);
    }
}

// A field holding only blanks counts as empty: the blanks are removed and the prompt returns. Real
// text stays, with the prompt still hidden.
void GpuChatView::onFocusOut() {
    if (msgTxt_ && trimmed(msgTxt_->text()).empty()) {
        msgTxt_->setText("");
        if (auto* label = plusBtn_ ? plusBtn_->label() : nullptr) {
            label->setVisible(true);
        }
    }
}

void GpuChatView::setFocus(bool focus) {
    if (!msgTxt_ || predefinedMessage_) {
        return;
    }
    msgTxt_->setFocus(focus);
}

// Blank text, the prompt's own wording and anything entered during the lock are not sent. On those
// paths the field is left as it is, so a line refused by the lock can be sent again later.
void GpuChatView::sendFreeText() {
    if (!msgTxt_) {
        return;
    }
    const std::string text = trimmed(msgTxt_->text());
    if (locked_ || text.empty() || text == devMsg_) {
        return;
    }
    msgTxt_->setText("");
    if (auto* label = plusBtn_ ? plusBtn_->label() : nullptr) {
        label->setVisible(true);
    }
    send(text, text);
}

// The owner receives the key while the player's own bubble shows its translation, so data and
// shown differ here but are equal for free text.
void GpuChatView::pick(const std::string& key) {
    if (dropBox_) {
        dropBox_->setShow(false);
    }
    send(key, UiContext::translate(key));
}

void GpuChatView::send(const std::string& data, const std::string& shown) {
    setChatMessage(frame::vos::ChatMessageVO(frame::vos::ChatMessageVO::PLAYER, shown));
    if (clickCallBack_) {
        clickCallBack_(CLICK_SEND, data);
    }
    locked_ = true;
    if (auto* tweens = UiContext::services().tweens) {
        // The cast keeps the division from being an integer one: 500 / 1000 would be 0, not 0.5
        // seconds. The call captures this directly and is therefore registered with the view's
        // owner.
        tweens->delayedCall(static_cast<double>(SEND_LOCK_MS) / 1000, [this] { locked_ = false; },
                            {&owner()});
    }
}

// Before drawing and after destroy there is no bubble stack, and the message is dropped.
void GpuChatView::setChatMessage(const frame::vos::ChatMessageVO& message) {
    if (showMsg_) {
        showMsg_->addMsg(message);
    }
}

// The root listener goes first, so no touch reaches a half dismantled view. An id of 0 means that
// none is registered.
void GpuChatView::destroy(bool flag) {
    if (rootTouch_ != 0) {
        if (auto* root = UiContext::services().root) {
            root->removeTouchListener(rootTouch_);
        }
        rootTouch_ = 0;
    }
    if (msgTxt_) {
        // The notices are cleared before the focus is given up, since losing it would otherwise
        // call onFocusOut in the middle of the teardown.
        msgTxt_->onFocusIn({});
        msgTxt_->onFocusOut({});
        msgTxt_->onEnter({});
        msgTxt_->setFocus(false);
        msgTxt_->removeFromParent();
        msgTxt_.reset();
    }
    if (plusBtn_) {
        plusBtn_->destroy();
        plusBtn_.reset();
    }
    background_.reset();
    if (sendBtn_) {
        sendBtn_->destroy();
        sendBtn_.reset();
    }
    if (showMsg_) {
        showMsg_->destroy();
        showMsg_.reset();
    }
    if (dropBox_) {
        dropBox_->destroy();
        dropBox_.reset();
    }
    clickCallBack_ = nullptr;
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::game::chat
