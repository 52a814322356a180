/*
 * Moves matching entries from activeSounds to pausedSounds, where ResumeSoundCommand finds them by
 * sound name.
 */
#include "frame/sound/PauseSoundCommand.h"

#include "frame/sound/SoundModel.h"
#include "frame/sound/SoundRequest.h"

namespace frame::sound {

void PauseSoundCommand::execute(platform::mvc::Event& event) {
    SoundPlay play = SoundPlay::of(event);
    if (soundModel == nullptr || !play.sound) {
        return;
    }
    SoundModel& model = *soundModel;
    for (auto it = model.activeSounds.begin(); it != model.activeSounds.end();) {
        if (it->first->name() == play.sound->name()) {
            auto channel = it->second;
            model.pausedSounds.emplace(it->first, channel ? channel->positionMs() : 0.0);
            // The entry goes before stop(), so a completion callback run by stop() finds nothing
            // to erase and cannot invalidate the iterator.
            it = model.activeSounds.erase(it);
            if (channel) {
                channel->stop();
            }
        } else {
            ++it;
        }
    }
    if (model.activeMusic.get() == play.sound && model.musicChannel) {
        model.musicChannel->stop();
        // Without this reset PlayExternalMusicCommand would ignore a new request for the same id.
        model.playingMusicId.reset();
    }
}

}  // namespace frame::sound
