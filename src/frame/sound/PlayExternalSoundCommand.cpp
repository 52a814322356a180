/*
 * Turns an identifier into a sound object and passes it on with the request's loops and duplicate
 * flag.
 */
#include "frame/sound/PlayExternalSoundCommand.h"

#include "frame/sound/SoundEvent.h"
#include "frame/sound/SoundModel.h"
#include "frame/sound/SoundRequest.h"

namespace frame::sound {

void PlayExternalSoundCommand::execute(platform::mvc::Event& event) {
    auto request = SoundRequest::of(event);
    if (soundModel == nullptr || !request || soundModel->services().library == nullptr) {
        return;
    }
    // The identifier is both registration key and file name here; for music, Sounds::musicName
    // supplies the name.
    auto sound = soundModel->services().library->resolve(request->sound, request->sound);
    if (!sound) {
        return;
    }
    SoundEvent play(SoundEvent::PLAY_SOUND,
                    SoundPlay{sound, request->loops, request->duplicateSounds, 0, 1});
    dispatch(play);
}

}  // namespace frame::sound
