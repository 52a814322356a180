/*
 * Replaces whatever plays on the single music channel and records the new sound and its volume in
 * the sound model.
 */
#include "frame/sound/PlayMusicCommand.h"

#include "frame/sound/SoundModel.h"
#include "frame/sound/SoundRequest.h"

namespace frame::sound {

void PlayMusicCommand::execute(platform::mvc::Event& event) {
    if (soundModel == nullptr || !soundModel->hasOutput()) {
        return;
    }
    SoundModel& model = *soundModel;
    if (model.musicChannel) {
        model.musicChannel->stop();
    }
    SoundPlay play = SoundPlay::of(event);
    if (!play.sound) {
        return;
    }
    model.activeMusic = play.sound;
    model.musicVolume = play.volume;
    // Music that is switched off still starts, at volume 0, and musicVolume keeps the requested
    // level.
    const double volume = model.isMusicOn.get() ? model.musicVolume.get() : 0.0;
    model.musicChannel =
        model.services().mixer->play(play.sound, 0, platform::audio::Mixer::LOOP_FOREVER, volume);
}

}  // namespace frame::sound
