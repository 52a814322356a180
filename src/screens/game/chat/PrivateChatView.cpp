/*
 * Connects the chat bar with the rest of the program in both directions. inject has to run before
 * initialize, which dereferences the game model, makes the bar, hands it to the host and binds the
 * model's chatMessage to it. What the player sends comes back through onClick and leaves as a
 * world event.
 */
#include "screens/game/chat/PrivateChatView.h"

#include <stdexcept>

#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "platform/gpu/Container.h"
#include "platform/mvc/Injector.h"
#include "screens/game/chat/GpuChatView.h"
#include "screens/game/host/ChatHost.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::game::chat {

PrivateChatView::PrivateChatView(host::ChatHost& host, bool predefinedMessage)
    : host_(host), predefinedMessage_(predefinedMessage) {}

PrivateChatView::~PrivateChatView() = default;

void PrivateChatView::inject(const platform::mvc::Injector& injector) {
    ViewBase::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
    // Failing here keeps initialize from dereferencing a null model.
    if (gameModel_ == nullptr) {
        throw std::logic_error("PrivateChatView needs the game model");
    }
}

void PrivateChatView::initialize() {
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    view_ = ui::gpu::GpuAbstractView::make<GpuChatView>(
        predefinedMessage_,
        [weak](const std::string& key, const std::string& data) {
            if (auto self = std::static_pointer_cast<PrivateChatView>(weak.lock())) {
                self->onClick(key, data);
            }
        },
        *gameModel_);
    if (auto* parent = host_.chatParent()) {
        parent->addChild(view_);
    }
    host_.setChat(view_);
    // The binding follows the creation of the bar because its handler drops whatever arrives while
    // view_ is null. The player's own bubble does not depend on it, as the bar adds that itself.
    setBinding<frame::vos::ChatMessagePtr>(gameModel_->chatMessage,
                                           [this](const frame::vos::ChatMessagePtr& message) {
                                               if (message && view_) {
                                                   view_->setChatMessage(*message);
                                               }
                                           });
}

// The text is recorded in lastSend_ even when no dispatcher is set and nothing goes out.
void PrivateChatView::onClick(const std::string& key, const std::string& data) {
    lastSend_ = data;
    if (key == CLICK_SEND && dispatcher != nullptr) {
        frame::core::events::WorldEvent send(frame::core::events::WorldEvent::SEND_CHAT_MESSAGE,
                                             data);
        dispatcher->dispatchEvent(send);
    }
}

// The parent and the host were given the same pointer, so the bar is destroyed explicitly rather
// than left to the last reference.
void PrivateChatView::onRemovedFromStage() {
    if (view_) {
        view_->destroy();
        view_.reset();
    }
    ViewBase::onRemovedFromStage();
}

}  // namespace screens::game::chat
