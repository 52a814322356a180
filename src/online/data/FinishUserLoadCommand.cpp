#include "online/data/FinishUserLoadCommand.h"

#include "frame/models/GameModel.h"
#include "online/events/WorldEvent.h"

namespace online::data {

void FinishUserLoadCommand::execute(platform::mvc::Event&) {
    std::any target = static_cast<int>(-1);
    if (gameModel != nullptr && gameModel->currentSaloon.get()) {
        target = gameModel->currentSaloon.get();
    }
    dispatch(events::WorldEvent(events::WorldEvent::JOIN_SALOON, std::move(target)));
}

}  // namespace online::data
