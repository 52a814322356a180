/*
 * Builds the content of a game with an opponent once GameBase reports the art ready. showPanel
 * runs the base part, adds the controls, hands them the opponent's table and then the player's,
 * and schedules the chat. Removal cancels the chat and drops the controls and tables before the
 * base destroys its view.
 */
#include "screens/game/panels/Game.h"

#include "frame/models/GameModel.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "screens/game/controls/GpuTableControlsView.h"
#include "screens/game/controls/TableControlsView.h"
#include "screens/game/host/GameTable.h"
#include "screens/game/panels/GpuGameView.h"
#include "services/stats/Funnel.h"

namespace screens::game::panels {

Game::Game(const host::GameScreenServices& services, const menu::MenuServices& menuServices, bool)
    : GameBase(services, menuServices) {}

Game::~Game() = default;

void Game::showPanel() {
    frame::models::GameModel& model = gameModel();
    // A tutorial game leaves firstGame untouched, so the first game after it is still recorded.
    if (!model.firstGame.get() && !model.tutorialGameInProgress.get()) {
        model.firstGame = true;
        services::stats::Funnel::record(model.tournament.get() ? "play_tourney" : "play_head");
        services::stats::Funnel::record("start_game");
    }
    GameBase::showPanel();
    controls_ = std::make_shared<controls::TableControlsView>(*view(), services(), false);
    if (auto* holder = dynamic_cast<platform::classic::DisplayObjectContainer*>(asset.get())) {
        holder->addChild(controls_);
    }
    if (controls::GpuTableControlsView* frame = controls_->view()) {
        opponentTable_ = services().tables.opponentTable(*frame);
        controls_->setOpponentTable(opponentTable_);
        playerTable_ = services().tables.playerTable(*frame);
        if (playerTable_) {
            // CardTableFactory's tables apply only x, so here -5 takes effect and 93 does not.
            playerTable_->setPosition(-5, 93);
        }
        controls_->setPlayerTable(playerTable_);
    }
    later(
        CHAT_DELAY_MS,
        [this] {
            if (controls_) {
                controls_->initChat();
            }
        },
        chat_);
}

void Game::onRemovedFromStage() {
    // Dropping the subscription first keeps a removal within the 200 ms from reaching initChat.
    chat_.reset();
    controls_.reset();
    opponentTable_.reset();
    playerTable_.reset();
    GameBase::onRemovedFromStage();
}

}  // namespace screens::game::panels
