/*
 * Keeps a short stack of bubbles and moves it up with each new message. addMsg makes room, adds
 * the bubble at the front, schedules its fade and then gives every bubble its new place. A faded
 * bubble stays in the list until newer ones push it out or destroy clears it.
 */
#include "screens/game/chat/ShowMessages.h"

#include <cmath>

#include "frame/models/GameModel.h"
#include "platform/tween/TweenEngine.h"
#include "screens/game/chat/ChatMsg.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::chat {

using ui::gpu::UiContext;

ShowMessages::ShowMessages(const frame::models::GameModel& gameModel) : gameModel_(gameModel) {}

ShowMessages::~ShowMessages() = default;

void ShowMessages::drawScreen() {
    // The visible area ends at y 0, where new bubbles start, so they are hidden until they rise.
    setClipRect(platform::gpu::Rectangle{0, -350, 250, 350});
}

void ShowMessages::addMsg(const frame::vos::ChatMessageVO& message) {
    auto* tweens = UiContext::services().tweens;
    if (msgViews_.size() >= MAX_BUBBLES) {
        auto oldest = msgViews_.back();
        msgViews_.pop_back();
        if (tweens != nullptr) {
            // Fade and slide may still be running, so they are stopped before the bubble is
            // destroyed.
            tweens->killTweensOf(*oldest);
        }
        oldest->destroy();
    }
    auto bubble = ui::gpu::GpuAbstractView::make<ChatMsg>(message.type, message.text, gameModel_);
    bubble->setPosition(3, 0);
    addChild(bubble);
    // NaN in the model means 3 seconds. The fade then starts at 3.25, after the 0.25 second rise.
    const double delay =
        std::isnan(gameModel_.messageDelay.get()) ? 3 : gameModel_.messageDelay.get();
    if (tweens != nullptr) {
        tweens->to(*bubble, 0.25, {{"alpha", 0}}, {.delay = delay + 0.25, .owner = &owner()});
    }
    msgViews_.insert(msgViews_.begin(), bubble);
    for (std::size_t i = 0; i < msgViews_.size(); ++i) {
        ChatMsg& view = *msgViews_[i];
        // A bubble 45 high goes to -50 as the newest and to -100 as the next.
        const double y = -(view.height() + 5) * static_cast<double>(i + 1);
        if (tweens != nullptr) {
            tweens->to(view, 0.25, {{"y", y}},
                       {.ease = platform::tween::Ease::QuadOut, .owner = &owner()});
        } else {
            view.setY(static_cast<float>(y));
        }
    }
}

void ShowMessages::destroy(bool flag) {
    auto* tweens = UiContext::services().tweens;
    for (const auto& bubble : msgViews_) {
        if (tweens != nullptr) {
            tweens->killTweensOf(*bubble);
        }
        bubble->destroy();
    }
    msgViews_.clear();
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::game::chat
