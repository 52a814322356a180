/*
 * Plays an effect through the mixer and keeps its channel in activeSounds, which PauseSoundCommand
 * searches, until the completion callback removes it.
 */
#include "frame/sound/PlaySoundCommand.h"

#include "frame/sound/SoundModel.h"
#include "frame/sound/SoundRequest.h"

namespace frame::sound {

void PlaySoundCommand::execute(platform::mvc::Event& event) {
    SoundPlay play = SoundPlay::of(event);
    if (soundModel == nullptr || !soundModel->hasOutput() || !play.sound) {
        return;
    }
    SoundModel& model = *soundModel;
    if (!play.duplicateSounds) {
        for (const auto& [sound, channel] : model.activeSounds) {
            // Names are compared, not objects; an entry whose channel no longer plays does not
            // block a new start.
            if (sound->name() == play.sound->name() && channel && channel->playing()) {
                return;
            }
        }
    }
    const double volume = model.isSoundOn.get() ? 1.0 : 0.0;
    auto channel = model.services().mixer->play(play.sound, play.position, play.loops, volume);
    if (!channel) {
        return;
    }
    model.activeSounds[play.sound] = channel;
    // The callback is stored with the channel, so a strong pointer in it would keep the channel
    // alive.
    std::weak_ptr<platform::audio::Channel> weak = channel;
    SoundModel* owner = soundModel;
    channel->onComplete([owner, weak] {
        auto done = weak.lock();
        for (auto it = owner->activeSounds.begin(); it != owner->activeSounds.end(); ++it) {
            // Matching by channel spares an entry that a newer channel has taken over.
            if (it->second == done) {
                owner->activeSounds.erase(it);
                return;
            }
        }
    });
}

}  // namespace frame::sound
