// The lobby's logic: it builds the lobby's GPU view, carousel, HUD and corner
// menu, keeps the current saloon's mode buttons and cooldown clocks up to
// date, moves to the previous or next saloon (and joins it 0.1 s later) and
// routes every button press through one table. It sends no server request
// itself.
#pragma once

#include <memory>
#include <string>

#include "frame/models/GameModel.h"
#include "frame/sound/SoundModel.h"
#include "platform/bind/Subscription.h"
#include "platform/tween/Owner.h"
#include "screens/lobby/LobbyServices.h"
#include "ui/panels/ViewBase.h"
#include "ui/popup/GpuPanel.h"

namespace screens::lobby {

class CarouselView;
class GpuSalonView;
class HUDView;

class SaloonsView : public ui::panels::ViewBase {
public:
    static constexpr const char* TYPE_CLICK_BONUS = "click.bonus";
    static constexpr const char* TYPE_CLICK_TOUR = "click.tour";
    static constexpr const char* TYPE_CLICK_PVP = "click.pvp";
    static constexpr const char* TYPE_CLICK_MG = "click.mg";
    static constexpr const char* TYPE_CLICK_FB = "click.fb";
    static constexpr const char* TYPE_CLICK_LB = "click.lb";
    static constexpr const char* TYPE_CLICK_FR = "click.fr";
    static constexpr const char* TYPE_CLICK_SL = "click.sl";
    static constexpr double JOIN_DELAY = 0.1;
    static constexpr double NAVIGATION_LOCK = 0.4;
    static constexpr double CLICK_LOCK = 1.0;
    static constexpr double INTRO_DELAY = 0.7;
    static constexpr double OUT_SECONDS = 0.2;
    static constexpr double PROMO_RETRY = 0.5;

    // The lobby has been reached in this login; one flag for the process.
    static bool isComplete();
    static void setComplete(bool complete);
    // The lobby view last built, while it is on the stage.
    static SaloonsView* instance();
    // The 1-s click lock of the lobby; nothing without a lobby.
    static void disable();
    // First-run hint flags, kept for the process.
    static inline bool showBonusTutorial = false;
    static inline bool tutorialCompleted = false;
    static void resetStatics();

    SaloonsView(std::shared_ptr<ui::popup::GpuPanel> gpuPanel, LobbyServices services);
    ~SaloonsView() override;

    std::string_view className() const override { return "SaloonsView"; }

    void inject(const platform::mvc::Injector& injector) override;
    void initialize() override;
    void onRemovedFromStage() override;

    void onNavigateClick(const std::string& key);
    void onButtonsClick(const std::string& key);
    void showPromoPanel();
    void transitionOut(std::function<void()> done);

    GpuSalonView* gpuView() const { return view_.get(); }
    CarouselView* carousel() const { return carousel_.get(); }
    HUDView* hud() const { return hud_.get(); }
    game::menu::MenuView* menu() const { return menu_.get(); }
    const std::string& currentSaloon() const { return currentSaloon_; }
    bool soundOn() const { return soundOn_; }
    bool isNavigationLocked() const { return navigationLocked_; }
    bool isClickLocked() const { return clickLocked_; }

private:
    void setCurrentSaloon(const frame::vos::SaloonPtr& saloon);
    void setServerTime(std::int64_t time);
    void refreshButtons();
    void openTournamentChoice();
    void openHeadToHeadEntry();
    void openBoard(const std::string& board);
    void lockClicks();
    void intro();

    std::weak_ptr<ui::popup::GpuPanel> gpuPanel_;
    LobbyServices services_;
    frame::models::GameModel* gameModel_ = nullptr;
    frame::sound::SoundModel* soundModel_ = nullptr;
    std::shared_ptr<GpuSalonView> view_;
    std::shared_ptr<CarouselView> carousel_;
    std::shared_ptr<HUDView> hud_;
    std::shared_ptr<game::menu::MenuView> menu_;
    std::string currentSaloon_;
    bool navigationLocked_ = false;
    bool clickLocked_ = false;
    bool soundOn_ = true;
    platform::bind::Subscription resizeWatch_;
    platform::tween::Owner owner_;
};

}  // namespace screens::lobby
