// The base of the two game panels: it loads the game's art for the current
// saloon, draws the background through its GpuGameView, carries the corner
// menu of the game type, records the game's start and duration and keeps
// GAME_IS_OPEN, the flag that tells the rest of the system that a game
// screen is open. Once the art is in, the screen's content is built 200 ms
// later by showPanel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/bind/Subscription.h"
#include "screens/game/host/GameScreenServices.h"
#include "screens/game/menu/MenuView.h"
#include "ui/panels/Panel.h"

namespace frame::models {
class GameModel;
}
namespace platform::mvc {
class ViewRegistry;
}

namespace screens::game::panels {

class GpuGameView;

class GameBase : public ui::panels::Panel {
public:
    // True from a game panel's initialize until it leaves the stage.
    static inline bool GAME_IS_OPEN = false;
    static void resetStatics() { GAME_IS_OPEN = false; }

    static constexpr std::int64_t LOAD_POLL_MS = 100;
    static constexpr std::int64_t SHOW_DELAY_MS = 200;
    // Art that is not in after this long sends the player back to the lobby.
    static constexpr std::int64_t LOAD_TIMEOUT_MS = 20'000;

    GameBase(const host::GameScreenServices& services, const menu::MenuServices& menuServices);
    ~GameBase() override;

    void inject(const platform::mvc::Injector& injector) override;
    void initialize() override;
    void setPanel() override;
    void onRemovedFromStage() override;

    GpuGameView* view() const { return view_.get(); }
    menu::MenuView* menu() const { return menu_.get(); }
    bool assetsLoaded() const { return assetsLoaded_; }
    bool shown() const { return shown_; }

protected:
    virtual void showPanel();
    frame::models::GameModel& gameModel() const { return *gameModel_; }
    const host::GameScreenServices& services() const { return services_; }
    platform::tween::Owner& calls() { return owner(); }
    // Runs call after ms on the runtime's timers, unless the panel is gone by then.
    void later(std::int64_t ms, std::function<void()> call, platform::bind::Subscription& slot);
    bool gone() const { return gone_; }

private:
    void loadFailed();
    void showLobbyBackground(bool show);

    host::GameScreenServices services_;
    menu::MenuServices menuServices_;
    frame::models::GameModel* gameModel_ = nullptr;
    platform::mvc::ViewRegistry* views_ = nullptr;
    std::shared_ptr<GpuGameView> view_;
    std::shared_ptr<menu::MenuView> menu_;
    std::int64_t startTime_ = 0;
    bool assetsLoaded_ = false;
    bool artHeld_ = false;
    bool shown_ = false;
    bool gone_ = false;
    platform::bind::Subscription poll_;
    platform::bind::Subscription show_;
    platform::bind::Subscription resize_;
};

}  // namespace screens::game::panels
