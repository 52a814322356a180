// One chat bubble: the background, the line in the colour of its type and,
// for a player's or opponent's line, the writer's small avatar.
#pragma once

#include <memory>
#include <string>

#include "ui/gpu/GpuAbstractView.h"

namespace frame::models {
class GameModel;
}
namespace platform::gpu {
class Image;
class TextField;
}  // namespace platform::gpu
namespace ui::controls {
class GpuAvatarSimple;
}

namespace screens::game::chat {

class ChatMsg : public ui::gpu::GpuAbstractView {
public:
    static constexpr const char* SYSTEM = "system";
    static constexpr const char* PLAYER = "player";
    static constexpr const char* OPPONENT = "opponent";
    // An opponent's line is shown as plain text, at most this many characters.
    static constexpr std::size_t MAX_CHARS = 50;

    ChatMsg(std::string type, std::string text, const frame::models::GameModel& gameModel);
    ~ChatMsg() override;

    // The first maxChars characters of a UTF-8 text, cut between characters.
    static std::string cut(const std::string& text, std::size_t maxChars = MAX_CHARS);

    const std::string& type() const { return type_; }
    platform::gpu::TextField* text() const { return text_.get(); }
    ui::controls::GpuAvatarSimple* avatar() const { return ava_.get(); }

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;

private:
    std::string type_;
    std::string line_;
    const frame::models::GameModel& gameModel_;
    std::shared_ptr<platform::gpu::Image> background_;
    std::shared_ptr<platform::gpu::TextField> text_;
    std::shared_ptr<ui::controls::GpuAvatarSimple> ava_;
};

}  // namespace screens::game::chat
