/*
 * Raises JOIN_SALOON with the model's current saloon as its data, or with the int -1 when there is
 * no model or no current saloon to return to.
 */
#include "online/data/FinishUserLoadCommand.h"

#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"

namespace online::data {

void FinishUserLoadCommand::execute(platform::mvc::Event&) {
    std::any target = static_cast<int>(-1);
    if (gameModel != nullptr && gameModel->currentSaloon.get()) {
        target = gameModel->currentSaloon.get();
    }
    dispatch(frame::core::events::WorldEvent(frame::core::events::WorldEvent::JOIN_SALOON,
                                             std::move(target)));
}

}  // namespace online::data
