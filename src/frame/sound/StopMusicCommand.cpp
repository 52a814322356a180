/*
 * Stops the music and forgets its saloon id, but keeps the channel pointer; without a channel
 * nothing changes.
 */
#include "frame/sound/StopMusicCommand.h"

#include "frame/sound/SoundModel.h"

namespace frame::sound {

void StopMusicCommand::execute(platform::mvc::Event&) {
    if (soundModel != nullptr && soundModel->musicChannel) {
        soundModel->musicChannel->stop();
        soundModel->playingMusicId.reset();
    }
}

}  // namespace frame::sound
