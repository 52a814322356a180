/*
 * Fetches the pointers that the sound commands share and gives them one way to raise follow-up
 * events. Without a dispatcher the event is dropped silently.
 */
#include "frame/sound/SoundCommand.h"

#include "frame/models/GameModel.h"
#include "frame/sound/SoundModel.h"

namespace frame::sound {

void SoundCommand::inject(const platform::mvc::Injector& injector) {
    soundModel = injector.get<SoundModel>();
    dispatcher = injector.get<platform::mvc::EventDispatcher>();
    gameModel = injector.get<frame::models::GameModel>();
}

void SoundCommand::dispatch(platform::mvc::Event& event) const {
    if (dispatcher != nullptr) {
        dispatcher->dispatchEvent(event);
    }
}

}  // namespace frame::sound
