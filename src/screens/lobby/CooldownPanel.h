// The base of the two cooldown popups: the countdown of one mode's cooldown
// in the current saloon, ticking every 0.5 s, that closes the popup with the
// expire sound once the time is over. Its ticks stop when it leaves the stage.
#pragma once

#include <memory>
#include <string>

#include "frame/models/GameModel.h"
#include "platform/tween/Handle.h"
#include "screens/lobby/GpuCountdownView.h"
#include "ui/panels/Panel.h"

namespace screens::lobby {

enum class CooldownMode { HeadToHead, Tournament, Bonus };

// A mode's cooldown entry in a saloon.
struct ModeCooldown {
    std::string timerId;
    std::int32_t cooldown = 0;
    std::int32_t price = 0;
    static ModeCooldown of(const frame::vos::SaloonVO& saloon, CooldownMode mode);
};

class CooldownPanel : public ui::panels::Panel {
public:
    static constexpr double TICK_SECONDS = 0.5;

    CooldownPanel(CooldownMode mode, std::string design, std::string message);

    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void onRemovedFromStage() override;

    GpuCountdownView& view() const { return *view_; }
    CooldownMode mode() const { return mode_; }
    bool isClosed() const { return closed_; }
    // The mode's entry in the current saloon; empty without one.
    ModeCooldown current() const;
    // Seconds left of the mode's cooldown by the server clock.
    std::int64_t remaining() const;

protected:
    // Asks the panel manager to close this popup; once only.
    void close();
    virtual void onPress(const std::string& key) = 0;
    frame::models::GameModel* gameModel() const { return gameModel_; }
    // The press handler, safe to keep after the popup has gone.
    ui::controls::KeyCallback pressHandler();

private:
    void tick();

    CooldownMode mode_;
    std::shared_ptr<GpuCountdownView> view_;
    frame::models::GameModel* gameModel_ = nullptr;
    platform::tween::Handle tick_;
    bool closed_ = false;
};

}  // namespace screens::lobby
