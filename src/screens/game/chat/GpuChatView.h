// The chat bar of the game screen: free text typed by the player in a
// head-to-head game, or predefined lines picked from a drop-down list in a
// tournament game, with the bubbles of both sides rising above it. A send
// shows the player's own bubble at once and reports (key, data) to the owner.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/vos/ChatMessageVO.h"
#include "platform/bind/Subscription.h"
#include "platform/gpu/Node.h"
#include "ui/gpu/GpuAbstractView.h"

namespace frame::models {
class GameModel;
}
namespace platform::controls {
class TextInput;
}
namespace platform::gpu {
class Image;
}
namespace ui::controls {
class GpuButton;
}

namespace screens::game::chat {

class DropBox;
class ShowMessages;

class GpuChatView : public ui::gpu::GpuAbstractView {
public:
    using ClickCallback = std::function<void(const std::string& key, const std::string& data)>;
    static constexpr const char* CLICK_SEND = "click.send";
    static constexpr const char* CLICK_PLUS = "click.plus";
    static constexpr std::size_t MAX_CHARS = 50;
    static constexpr std::int64_t SEND_LOCK_MS = 500;

    GpuChatView(bool predefinedMessage, ClickCallback clickCallBack,
                const frame::models::GameModel& gameModel);
    ~GpuChatView() override;

    void setChatMessage(const frame::vos::ChatMessageVO& message);
    void setFocus(bool focus);

    bool locked() const { return locked_; }
    bool promptShown() const;
    const std::string& devMsg() const { return devMsg_; }
    platform::controls::TextInput* msgTxt() const { return msgTxt_.get(); }
    ui::controls::GpuButton* plusBtn() const { return plusBtn_.get(); }
    ui::controls::GpuButton* sendBtn() const { return sendBtn_.get(); }
    DropBox* dropBox() const { return dropBox_.get(); }
    ShowMessages* showMsg() const { return showMsg_.get(); }

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;
    void onStage() override;

private:
    void onClick(const std::string& key);
    void onFocusIn();
    void onFocusOut();
    void sendFreeText();
    void pick(const std::string& key);
    void send(const std::string& data, const std::string& shown);

    bool predefinedMessage_;
    ClickCallback clickCallBack_;
    const frame::models::GameModel& gameModel_;
    std::string devMsg_;
    bool locked_ = false;
    std::shared_ptr<platform::gpu::Image> background_;
    std::shared_ptr<platform::controls::TextInput> msgTxt_;
    std::shared_ptr<ui::controls::GpuButton> plusBtn_;
    std::shared_ptr<ui::controls::GpuButton> sendBtn_;
    std::shared_ptr<platform::gpu::Image> plusIcon_;
    std::shared_ptr<DropBox> dropBox_;
    std::shared_ptr<ShowMessages> showMsg_;
    platform::gpu::NodeListenerId rootTouch_ = 0;
};

}  // namespace screens::game::chat
