// The in-game chat's controller on the classic display list: it makes the
// chat bar over its host, shows every line that online play or the table
// controls write into the game model's chatMessage, and sends what the
// player says as WorldEvent "WorldEvent:SendChatMessage".
#pragma once

#include <memory>
#include <string>

#include "ui/panels/ViewBase.h"

namespace frame::models {
class GameModel;
}
namespace screens::game::host {
class ChatHost;
}

namespace screens::game::chat {

class GpuChatView;

class PrivateChatView : public ui::panels::ViewBase {
public:
    static constexpr const char* CLICK_SEND = "click.send";
    static constexpr const char* CLICK_PLUS = "click.plus";

    // host is not owned and outlives the chat (the table controls' GPU view).
    PrivateChatView(host::ChatHost& host, bool predefinedMessage = false);
    ~PrivateChatView() override;

    std::string_view className() const override { return "PrivateChatView"; }
    void inject(const platform::mvc::Injector& injector) override;
    void initialize() override;
    void onRemovedFromStage() override;

    GpuChatView* view() const { return view_.get(); }
    const std::string& lastSend() const { return lastSend_; }

private:
    void onClick(const std::string& key, const std::string& data);

    host::ChatHost& host_;
    bool predefinedMessage_;
    frame::models::GameModel* gameModel_ = nullptr;
    std::shared_ptr<GpuChatView> view_;
    std::string lastSend_;
};

}  // namespace screens::game::chat
