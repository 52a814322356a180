// The corner menu's GPU view: the "Menu" switch in the bottom-right corner
// and its items, which fan out on an arc above and left of it over a dimmed
// screen. The lobby type shows settings (with the player's flag), music,
// sound, contact and, for a player logged in with the social network,
// logout, with the privacy link; the game type shows sound, music, automatic
// play and exit. An item's key goes to the owner 200 ms after its tap.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/bind/Subscription.h"
#include "platform/tween/Owner.h"
#include "ui/gpu/GpuAbstractView.h"

namespace frame::models {
class GameModel;
}
namespace frame::sound {
class SoundModel;
}
namespace platform::gpu {
class TextField;
}
namespace ui::controls {
class GpuButton;
class GpuFlag;
class GpuToggleButton;
}  // namespace ui::controls

namespace screens::game::menu {

class GpuMenuView : public ui::gpu::GpuAbstractView {
public:
    static constexpr const char* TYPE_GAME = "type.game";
    static constexpr const char* TYPE_SIMPLE = "type.simple";
    static constexpr const char* CONTACT = "Contact";
    static constexpr const char* SETTINGS = "Settings";
    static constexpr const char* SOUND = "Sound";
    static constexpr const char* MUSIC = "Music";
    static constexpr const char* AUTO_PLAY = "GameAutoPlay";
    static constexpr const char* EXIT = "Exit";
    static constexpr const char* LOGOUT = "Logout";
    static constexpr const char* DIM = "menu";
    static constexpr float FOLD_X = 240;
    static constexpr float FOLD_Y = 240;

    // openUrl opens the privacy page; isFBConnected tells the login kind.
    GpuMenuView(std::string type, std::function<void(const std::string& url)> openUrl,
                std::function<bool()> isFBConnected, std::string privacyUrl);
    ~GpuMenuView() override;

    void initControls(frame::models::GameModel& gameModel, frame::sound::SoundModel& soundModel,
                      std::function<void(const std::string& key)> callback);
    void redraw();
    bool isOpen() const { return open_; }
    // The item of a key (buttons and switches alike), or null.
    platform::gpu::Node* item(const std::string& key) const;
    ui::controls::GpuToggleButton* menuButton() const { return menuButton_.get(); }
    ui::controls::GpuButton* dimButton() const { return dim_.get(); }
    platform::gpu::Container* container() const { return container_.get(); }
    ui::controls::GpuFlag* flag() const { return flag_.get(); }
    platform::gpu::TextField* privacyText() const { return privacy_.get(); }
    // Draws the Settings item's flag for the player's country.
    void changeLocale();

    void destroy(bool flag = false) override;

private:
    void toggle();
    void controlClickHandler(const std::string& key);
    void fold(bool open);

    std::string type_;
    std::function<void(const std::string&)> openUrl_;
    std::function<bool()> isFBConnected_;
    std::string privacyUrl_;
    frame::models::GameModel* gameModel_ = nullptr;
    std::function<void(const std::string&)> callback_;
    std::shared_ptr<platform::gpu::Container> container_;
    std::map<std::string, std::shared_ptr<platform::gpu::Node>> items_;
    std::shared_ptr<ui::controls::GpuToggleButton> menuButton_;
    std::shared_ptr<ui::controls::GpuButton> dim_;
    std::shared_ptr<platform::gpu::TextField> privacy_;
    std::shared_ptr<ui::controls::GpuButton> privacyLink_;
    std::shared_ptr<ui::controls::GpuFlag> flag_;
    platform::bind::Subscription localeListener_;
    platform::bind::Subscription resize_;
    platform::tween::Owner calls_;
    bool open_ = false;
    bool fbLayout_ = false;
};

}  // namespace screens::game::menu
