// The stack of chat bubbles above the bar: newest lowest, at most five, each
// fading after the model's messageDelay; it shows only what lies above the
// bar, so a new bubble rises out from behind it.
#pragma once

#include <memory>
#include <vector>

#include "frame/vos/ChatMessageVO.h"
#include "ui/gpu/GpuAbstractView.h"

namespace frame::models {
class GameModel;
}

namespace screens::game::chat {

class ChatMsg;

class ShowMessages : public ui::gpu::GpuAbstractView {
public:
    static constexpr std::size_t MAX_BUBBLES = 5;

    explicit ShowMessages(const frame::models::GameModel& gameModel);
    ~ShowMessages() override;

    void addMsg(const frame::vos::ChatMessageVO& message);
    // Newest first.
    const std::vector<std::shared_ptr<ChatMsg>>& msgViews() const { return msgViews_; }

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;

private:
    const frame::models::GameModel& gameModel_;
    std::vector<std::shared_ptr<ChatMsg>> msgViews_;
};

}  // namespace screens::game::chat
