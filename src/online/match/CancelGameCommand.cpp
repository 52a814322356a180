/*
 * Marks the game model as cancelled when the server's answer arrives, if there is a model.
 */
#include "online/match/CancelGameCommand.h"

#include "frame/models/GameModel.h"

namespace online::match {

void CancelGameCommand::handleResult(const nlohmann::json&) {
    if (gameModel != nullptr) {
        gameModel->gameCancelled = true;
    }
}

}  // namespace online::match
