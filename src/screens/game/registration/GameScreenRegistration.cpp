/*
 * Checks the services given to the game screen, bundles them for its panels and registers the
 * makers that build those panels. GameScreen owns the art and the service bundle;
 * registerGameScreen stores makers that hold a plain pointer to it, and each panel request builds
 * a new panel from its services. Unregistering must therefore come before the screen is destroyed.
 * The open-game state itself lives in GameBase's static flag.
 */
#include "screens/game/registration/GameScreenRegistration.h"

#include <stdexcept>
#include <utility>

#include "online/session/SessionHooks.h"
#include "platform/gpu/Container.h"
#include "screens/game/controls/TableControlsView.h"
#include "screens/game/host/GameTable.h"
#include "screens/game/panels/BonusGame.h"
#include "screens/game/panels/Game.h"
#include "screens/game/panels/GpuGameView.h"
#include "screens/game/tutorial/Tutorials.h"
#include "ui/panels/PanelFactory.h"

namespace screens::game {

namespace {

// The classic sub-views that the game screen builds inside its panel: the
// frame's controls, the two tables, the in-game chat and the corner menu.
constexpr const char* SUB_VIEWS[] = {"TableControlsView", "KlondikeSolitaireTable",
                                     "KlondikeSolitaireOpponentTable", "PrivateChatView",
                                     "MenuView"};

// Turns an optional pointer into a reference, or throws with the service's name, as in "game
// screen: missing service timers".
template <typename T>
T& need(T* service, const char* name) {
    if (service == nullptr) {
        throw std::invalid_argument(std::string("game screen: missing service ") + name);
    }
    return *service;
}

}  // namespace

GameScreen::GameScreen(GameScreenSetup setup) : setup_(std::move(setup)) {
    if (!setup_.loadArt) {
        throw std::invalid_argument("game screen: missing service loadArt");
    }
    auto require = [](bool present, const char* name) {
        if (!present) {
            throw std::invalid_argument(std::string("game screen: missing service ") + name);
        }
    };
    require(static_cast<bool>(setup_.menu.openUrl), "menu.openUrl");
    require(static_cast<bool>(setup_.menu.isFBConnected), "menu.isFBConnected");
    require(static_cast<bool>(setup_.menu.callsMap), "menu.callsMap");
    require(static_cast<bool>(setup_.settings.setLanguage), "settings.setLanguage");
    require(static_cast<bool>(setup_.settings.isFBConnected), "settings.isFBConnected");
    require(static_cast<bool>(setup_.settings.storage), "settings.storage");
    require(static_cast<bool>(setup_.settings.callsMap), "settings.callsMap");
    // The art must exist before the bundle that takes *art_. Since services_ is declared after
    // art_, it is also destroyed first.
    art_ = std::make_unique<host::GameArt>(need(setup_.assets, "assets"), setup_.loadArt);
    services_ = std::make_unique<host::GameScreenServices>(host::GameScreenServices{
        need(setup_.timers, "timers"), need(setup_.random, "random"), *art_,
        need(setup_.tables, "tables"), need(setup_.classicStage, "classicStage"),
        need(setup_.gpuRoot, "gpuRoot")});
}

GameScreen::~GameScreen() = default;

// Already true while the art is loading, before the panel shows its content.
bool GameScreen::isGameOpen() const {
    return panels::GameBase::GAME_IS_OPEN;
}

void GameScreen::unlockInput() {
    // The constructor has rejected a null gpuRoot, so no check is needed; the same holds for
    // tables below.
    setup_.gpuRoot->setTouchable(true);
}

void GameScreen::resetDropTargets() {
    setup_.tables->resetDropTargets();
}

void registerGameScreen(GameScreen& screen, online::session::SessionHooks& hooks) {
    GameScreen* owner = &screen;
    ui::panels::PanelFactory::registerPanel(
        "Game",
        [owner](const frame::core::events::PanelRequest&) -> std::shared_ptr<ui::panels::Panel> {
            return std::make_shared<panels::Game>(owner->services(), owner->menuServices(), true);
        });
    ui::panels::PanelFactory::registerPanel(
        "BonusGame",
        [owner](const frame::core::events::PanelRequest&) -> std::shared_ptr<ui::panels::Panel> {
            // The services are read when the panel is requested, not at registration.
            return std::make_shared<panels::BonusGame>(owner->services(), owner->menuServices());
        });
    ui::panels::PanelFactory::registerPanel(
        "SettingsPanel",
        [owner](const frame::core::events::PanelRequest& request)
            -> std::shared_ptr<ui::panels::Panel> {
            return std::make_shared<settings::SettingsPanel>(owner->settingsServices(),
                                                             request.closeCallback);
        });
    // Every sub-view is listed under "Game", including those that BonusGame builds too.
    for (const char* view : SUB_VIEWS) {
        ui::panels::PanelFactory::registerSubView(view, "Game");
    }
    // Looks the instance up at each call, so the hook does not hold on to one from before
    // Tutorials::resetInstance.
    hooks.tutorials = [] { return Tutorials::instance(); };
}

void unregisterGameScreen() {
    // These names must match the ones registered above: a panel added there but not here would
    // keep a maker pointing at the old screen. The sub-views share one list, so they cannot drift
    // apart.
    for (const char* name : {"Game", "BonusGame", "SettingsPanel"}) {
        ui::panels::PanelFactory::unregisterPanel(name);
    }
    for (const char* view : SUB_VIEWS) {
        ui::panels::PanelFactory::unregisterSubView(view);
    }
}

// Meant for when no game panel is alive: it clears the open-game flag and the count of drawn
// backgrounds whatever their current state.
void resetGameScreenStatics() {
    panels::GameBase::resetStatics();
    panels::GpuGameView::resetStatics();
    controls::TableControlsView::resetStatics();
    Tutorials::resetInstance();
}

}  // namespace screens::game
