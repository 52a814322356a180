/*
 * Reads the current saloon from the game model and raises ExternalSoundEvent::PLAY_MUSIC with its
 * id, leaving lookup and playback to the commands behind that event.
 */
#include "frame/sound/PlayWorldEngineMusicCommand.h"

#include "frame/models/GameModel.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/SoundRequest.h"

namespace frame::sound {

void PlayWorldEngineMusicCommand::execute(platform::mvc::Event&) {
    if (gameModel == nullptr) {
        return;
    }
    const auto& saloon = gameModel->currentSaloon.get();
    if (!saloon) {
        return;
    }
    ExternalSoundEvent music(ExternalSoundEvent::PLAY_MUSIC, SoundRequest{saloon->id.get()});
    dispatch(music);
}

}  // namespace frame::sound
