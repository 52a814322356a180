// The end-game countdown box of the game screen: who is winning, what that
// means for the player and the time left as "mm:ss". It is drawn for the side
// that ended the game first and keeps that side's place, background and
// sizes; a change of the leading side switches the emoticon, the time's
// colour and the texts to the "_lost" keys of the side shown before.
#pragma once

#include <memory>
#include <string>

#include "ui/gpu/GpuAbstractView.h"

namespace platform::gpu {
class Image;
class TextField;
}  // namespace platform::gpu

namespace screens::game::controls {

class GpuGameEndTimer : public ui::gpu::GpuAbstractView {
public:
    static constexpr const char* PLAYER = "PLAYER";
    static constexpr const char* OPPONENT = "OPPONENT";
    static constexpr std::uint32_t PLAYER_TIME_COLOR = 0x00FFFF;
    static constexpr std::uint32_t OPPONENT_TIME_COLOR = 0xFF3131;

    explicit GpuGameEndTimer(std::string side);

    const std::string& type() const { return type_; }
    void setType(const std::string& side);
    void setTime(int seconds);

    // The localisation key of a side's text: PLAYER + "_GIVE_UP_TITLE" holds
    // "player_give_up_title", and so on.
    static std::string titleKey(const std::string& side, bool lost);
    static std::string bodyKey(const std::string& side, bool lost);

    platform::gpu::TextField* titleText() const { return title_.get(); }
    platform::gpu::TextField* bodyText() const { return body_.get(); }
    platform::gpu::TextField* timeText() const { return time_.get(); }
    platform::gpu::Image* emoticon() const { return emoticon_.get(); }
    // The emoticon frame shown: 0 for "PLAYER", 1 for "OPPONENT".
    int emoticonFrame() const { return emoticonFrame_; }

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;

private:
    void showEmoticon(const std::string& side);

    std::string created_;
    std::string type_;
    int emoticonFrame_ = 0;
    std::shared_ptr<platform::gpu::Image> background_;
    std::shared_ptr<platform::gpu::Image> emoticon_;
    std::shared_ptr<platform::gpu::TextField> title_;
    std::shared_ptr<platform::gpu::TextField> body_;
    std::shared_ptr<platform::gpu::TextField> time_;
};

}  // namespace screens::game::controls
