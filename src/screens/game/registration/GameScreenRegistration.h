// Connects the game screen to the running app: the panel factory's makers of
// "Game", "BonusGame" and "SettingsPanel", the game screen's port that the
// engine and online play ask whether a game is open, and the tutorial
// registry of the session start. The composition root makes one GameScreen
// and keeps it for the run.
#pragma once

#include <memory>

#include "engine/support/GameScreenPort.h"
#include "screens/game/host/GameArt.h"
#include "screens/game/host/GameScreenServices.h"
#include "screens/game/menu/MenuView.h"
#include "screens/game/settings/SettingsPanel.h"

namespace online::session {
struct SessionHooks;
}

namespace screens::game {

struct GameScreenSetup {
    platform::runtime::TimerQueue* timers = nullptr;
    frame::core::utils::RandomSource* random = nullptr;
    platform::assets::AssetManager* assets = nullptr;
    host::GameArt::Loader loadArt;
    host::TableFactory* tables = nullptr;
    platform::classic::DisplayObjectContainer* classicStage = nullptr;
    platform::gpu::Container* gpuRoot = nullptr;
    menu::MenuServices menu;
    settings::SettingsServices settings;
};

class GameScreen : public engine::support::GameScreenPort {
public:
    // Throws std::invalid_argument naming the first missing service.
    explicit GameScreen(GameScreenSetup setup);
    ~GameScreen() override;

    bool isGameOpen() const override;
    void unlockInput() override;
    void resetDropTargets() override;

    const host::GameScreenServices& services() const { return *services_; }
    host::GameArt& art() { return *art_; }
    const menu::MenuServices& menuServices() const { return setup_.menu; }
    const settings::SettingsServices& settingsServices() const { return setup_.settings; }

private:
    GameScreenSetup setup_;
    std::unique_ptr<host::GameArt> art_;
    std::unique_ptr<host::GameScreenServices> services_;
};

// Registers the game screen's panels with the panel factory and fills the
// session's tutorial registry; the screen must outlive the registration
// (unregisterGameScreen undoes it).
void registerGameScreen(GameScreen& screen, online::session::SessionHooks& hooks);
void unregisterGameScreen();
// The statics of the game screen back to their start values.
void resetGameScreenStatics();

}  // namespace screens::game
