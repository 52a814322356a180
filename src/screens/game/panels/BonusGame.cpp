/*
 * Builds the bonus game's content on top of what GameBase sets up. GameBase::setPanel calls
 * showPanel once the art is in: the base part runs first, then the controls go into asset and the
 * player's table is handed to the controls. Removal drops both before the base destroys the view
 * they were built on.
 */
#include "screens/game/panels/BonusGame.h"

#include "frame/models/GameModel.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "screens/game/controls/GpuTableControlsView.h"
#include "screens/game/controls/TableControlsView.h"
#include "screens/game/host/GameTable.h"
#include "screens/game/panels/GpuGameView.h"
#include "services/stats/Funnel.h"

namespace screens::game::panels {

BonusGame::BonusGame(const host::GameScreenServices& services,
                     const menu::MenuServices& menuServices)
    : GameBase(services, menuServices) {}

BonusGame::~BonusGame() = default;

void BonusGame::showPanel() {
    frame::models::GameModel& model = gameModel();
    // Setting firstGame together with the record keeps later games from recording again while it
    // stays true.
    if (!model.firstGame.get()) {
        model.firstGame = true;
        services::stats::Funnel::record("play_bonus");
    }
    // The base draws the background, which raises GpuGameView::IS_ASSETS_LOADED, before a table
    // can ask for it.
    GameBase::showPanel();
    controls_ = std::make_shared<controls::TableControlsView>(*view(), services(), true);
    if (auto* holder = dynamic_cast<platform::classic::DisplayObjectContainer*>(asset.get())) {
        holder->addChild(controls_);
    }
    if (controls::GpuTableControlsView* frame = controls_->view()) {
        playerTable_ = services().tables.playerTable(*frame);
        if (playerTable_) {
            playerTable_->setPosition(-4.5f, 98);
        }
        controls_->setPlayerTable(playerTable_);
    }
    frame::sound::ExternalSoundEvent start(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                           std::string(frame::sound::Sounds::GAME_START));
    dispatcher->dispatchEvent(start);
}

void BonusGame::onRemovedFromStage() {
    controls_.reset();
    playerTable_.reset();
    GameBase::onRemovedFromStage();
}

}  // namespace screens::game::panels
