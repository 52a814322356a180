/*
 * Flips the effects switch, copies it to the cookie data if the event says so, and sets the volume
 * of the channels in activeSounds.
 */
#include "frame/sound/ToggleSoundCommand.h"

#include <nlohmann/json.hpp>

#include "frame/sound/SoundModel.h"
#include "frame/sound/SoundRequest.h"

namespace frame::sound {

void ToggleSoundCommand::execute(platform::mvc::Event& event) {
    if (soundModel == nullptr) {
        return;
    }
    SoundModel& model = *soundModel;
    model.isSoundOn = !model.isSoundOn.get();
    if (SoundToggle::remembers(event)) {
        model.saveCookie({{SoundModel::SOUND_KEY, model.isSoundOn.get()}});
    }
    // Switching on sets full volume, whatever volume a channel had before it was muted.
    const double volume = model.isSoundOn.get() ? 1.0 : 0.0;
    for (const auto& [sound, channel] : model.activeSounds) {
        if (channel) {
            channel->setVolume(volume);
        }
    }
}

}  // namespace frame::sound
