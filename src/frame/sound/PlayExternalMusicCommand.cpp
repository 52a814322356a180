#include "frame/sound/PlayExternalMusicCommand.h"

#include "frame/sound/SoundEvent.h"
#include "frame/sound/SoundModel.h"
#include "frame/sound/SoundRequest.h"
#include "frame/sound/Sounds.h"

namespace frame::sound {

void PlayExternalMusicCommand::execute(platform::mvc::Event& event) {
    auto request = SoundRequest::of(event);
    if (soundModel == nullptr || !request) {
        return;
    }
    if (soundModel->playingMusicId == request->sound) {
        return;
    }
    SoundLibrary* library = soundModel->services().library;
    platform::audio::SoundPtr sound =
        library != nullptr ? library->resolve(request->sound, Sounds::musicName(request->sound))
                           : nullptr;
    // A request that finds nothing stops the music, so the saloon it was for
    // no longer counts as playing: asking for it again must start it.
    if (sound) {
        soundModel->playingMusicId = request->sound;
    } else {
        soundModel->playingMusicId.reset();
    }
    SoundEvent play(SoundEvent::PLAY_MUSIC, SoundPlay{sound, 0, true, 0, 1});
    dispatch(play);
}

}  // namespace frame::sound
